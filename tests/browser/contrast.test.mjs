// The default bar after `lint --fix` passes axe's color-contrast rule in both
// engines, at 1200 px and in the folded menu at 375 px, with each panel open
// in turn; the default bar itself does not, which shows the rule sees the bar.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { ID, nodeModules, outRoot, publish, runPagewright, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const axeScript = path.join(nodeModules, 'axe-core/axe.min.js');
const buttons = ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA'];

// axe's color-contrast findings, as "STATE: selector (ratio)".
function contrastFindings(view, state) {
    return view.evaluate(async (s) => {
        const result = await window.axe.run(document, {
            runOnly: { type: 'rule', values: ['color-contrast'] }, resultTypes: ['violations'],
        });
        return result.violations.flatMap((v) => v.nodes.map((n) =>
            `${s}: ${n.target.join(' ')} (${n.any[0]?.data?.contrastRatio})`));
    }, state);
}

// Every state the bar shows: closed, then each panel open in turn; at a
// phone width inside the unfolded menu.
async function everyState(view, width) {
    await view.addScript(axeScript);
    if (width < 768) {
        await view.evaluate((id) => new Promise((resolve) => {
            $(`.${id}-navbar-collapse`).one('shown.bs.collapse', resolve).collapse('show');
        }), ID);
    }
    const found = await contrastFindings(view, width < 768 ? 'unfolded' : 'closed');
    for (const [i, name] of buttons.entries()) {
        await view.evaluate(([id, n]) => {
            $(`#${id} .navbar-nav > li:nth-child(${n}) > a`).dropdown('toggle');
        }, [ID, i + 1]);
        found.push(...await contrastFindings(view, `${name} open`));
    }
    return found;
}

for (const engine of engines) {
    describe(`colour contrast in ${engine.name}`, () => {
        let browser, fixed, plain;
        before(async () => {
            const project = path.join(outRoot, 'projects', `contrast-fixed-${engine.name}.pwx`);
            runPagewright(['lint', '--fix', '-o', project]);
            fixed = await serve(publish(`contrast-fixed-${engine.name}`, project));
            plain = await serve(publish(`contrast-default-${engine.name}`));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await fixed?.close();
            await plain?.close();
        });

        for (const width of [1200, 375]) {
            it(`leaves no color-contrast finding after lint --fix at ${width} px`, async (t) => {
                const before = await browser.open(plain, width);
                const unfixed = await everyState(before, width);
                await before.close();
                t.diagnostic(`default bar: ${unfixed.length} findings, e.g. ${unfixed[0]}`);
                assert.ok(unfixed.length > 0, 'axe finds nothing even in the default bar');

                const view = await browser.open(fixed, width);
                assert.deepEqual(await everyState(view, width), []);
                assert.deepEqual(view.problems, []);
                await view.close();
            });
        }
    });
}
