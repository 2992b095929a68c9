// Serves a published site on 127.0.0.1 until interrupted:
//   node tests/browser/serve.mjs [DIR] [PORT]
import { serve } from './harness.mjs';

const site = await serve(process.argv[2] || 'site', Number(process.argv[3] || 0));
console.log(`Open ${site.origin}/index.html (Ctrl+C stops)`);
