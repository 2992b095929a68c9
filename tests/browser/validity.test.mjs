// The published page of the default object: valid HTML by the Nu Html Checker,
// and no accessibility violation by axe-core beyond the contrast of the
// designer's own colours.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { ID, launchBrowser, nodeModules, openPage, publish, screenshot, serve } from './harness.mjs';

const vnuJar = path.join(nodeModules, 'vnu-jar/build/dist/vnu.jar');
const axeScript = path.join(nodeModules, 'axe-core/axe.min.js');

describe('default page validity', () => {
    let browser, site, dir;
    before(async () => {
        dir = publish('default-validity');
        site = await serve(dir);
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    it('passes the Nu Html Checker with no errors', () => {
        let output;
        try {
            output = execFileSync('java', ['-jar', vnuJar, '--errors-only', '--format', 'text',
                path.join(dir, 'index.html')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
        } catch (e) {
            assert.fail(`vnu reports errors (status ${e.status}):\n${e.stderr}${e.stdout}`);
        }
        assert.equal(output.trim(), '');
    });

    for (const width of [1024, 400]) {
        it(`has no axe-core violation other than the bar's colour contrast at ${width} px`, async () => {
            const { page } = await openPage(browser, site, width);
            await page.addScriptTag({ path: axeScript });
            const violations = await page.evaluate(async () => {
                const result = await window.axe.run(document, { resultTypes: ['violations'] });
                return result.violations.map((v) => ({
                    id: v.id, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')),
                    html: v.nodes.map((n) => n.html),
                }));
            });
            await screenshot(page, `validity-axe-${width}`);
            // Contrast is accepted only where the designer's colours apply: inside the bar.
            const inBar = await page.evaluate(({ violations, id }) => {
                const bar = document.getElementById(id);
                return violations.map((v) => v.id === 'color-contrast' &&
                    v.targets.every((t) => { const el = document.querySelector(t); return el && bar && bar.contains(el); }));
            }, { violations, id: ID });
            const rest = violations.filter((v, i) => !inBar[i]);
            assert.deepEqual(rest, [], JSON.stringify(rest, null, 2));
        });
    }
});
