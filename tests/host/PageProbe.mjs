// Evaluates one expression in the page the design window's page dock shows,
// through the engine's remote debugging port, and prints its value as JSON.
// The engine's DevTools endpoint serves one target per page and no browser
// contexts, so the page's own socket is spoken to directly. With --pages
// instead of an expression, prints the address of every page the engine
// holds, as a JSON list.
//   node --experimental-websocket PageProbe.mjs PORT EXPRESSION|--pages
const [port, expression] = process.argv.slice(2);

const targets = await (
    await fetch(`http://127.0.0.1:${port}/json/list`, { signal: AbortSignal.timeout(5000) })
).json();
if (expression === '--pages') {
    console.log(JSON.stringify(targets.filter((t) => t.type === 'page').map((t) => t.url)));
    process.exit(0);
}
const target = targets.find((t) => t.type === 'page' && t.url.endsWith('/index.html'));
if (!target) {
    console.error(`no published page among ${targets.map((t) => t.url).join(', ')}`);
    process.exit(1);
}
const socket = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error(`cannot reach ${target.webSocketDebuggerUrl}`));
});
const reply = await new Promise((resolve) => {
    socket.onmessage = (message) => {
        const answer = JSON.parse(message.data);
        if (answer.id === 1) {
            resolve(answer);
        }
    };
    socket.send(JSON.stringify({
        id: 1,
        method: 'Runtime.evaluate',
        params: { expression, returnByValue: true },
    }));
});
socket.close();
const { result, exceptionDetails } = reply.result ?? {};
if (!result || exceptionDetails) {
    console.error(JSON.stringify(reply));
    process.exit(1);
}
console.log(JSON.stringify(result.value ?? null));
