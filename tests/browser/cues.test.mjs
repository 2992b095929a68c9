// What the bar shows of its state beyond its colours, in both engines, in
// the row of buttons at 1200 px and in the folded menu at 375 px: the caret
// of an open panel points up and turns back when the panel closes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { ID, publish, serve, workDir } from './harness.mjs';
import { engines } from './engines.mjs';

const nav = `#${ID} .navbar-nav`;

// Unfolds the menu at a phone width, waiting out Bootstrap's animation.
async function unfold(view) {
    await view.evaluate((id) => new Promise((resolve) => {
        $(`.${id}-navbar-collapse`).one('shown.bs.collapse', resolve).collapse('show');
    }), ID);
}

// Each button's caret: its computed transform, as a turn in degrees.
function caretTurns(view) {
    return view.evaluate((list) => [...document.querySelectorAll(`${list} > .dropdown > a`)].map((a) => {
        const t = getComputedStyle(a.querySelector('.caret')).transform;
        if (t === 'none') return `${a.textContent.trim()} 0`;
        const m = new DOMMatrix(t);
        return `${a.textContent.trim()} ${Math.round(Math.atan2(m.b, m.a) * 180 / Math.PI)}`;
    }), nav);
}

// The box of the open item's button and its caret, with a margin, in the viewport.
function buttonBox(view, n) {
    return view.evaluate((s) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return { x: Math.max(0, r.x - 6), y: Math.max(0, r.y - 6), width: r.width + 12, height: r.height + 12 };
    }, `${nav} > li:nth-child(${n}) > a`);
}

for (const engine of engines) {
    describe(`state cues in ${engine.name}`, () => {
        let browser, site;
        before(async () => {
            site = await serve(publish(`cues-${engine.name}`));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
        });

        for (const width of [1200, 375]) {
            it(`turns the caret of an open panel up at ${width} px, and back when it closes`, async () => {
                const view = await browser.open(site, width);
                if (width < 768) await unfold(view);
                const closed = ['ABOUT 0', 'SERVICES 0', 'PROJECTS 0', 'SOCIAL MEDIA 0'];
                assert.deepEqual(await caretTurns(view), closed);
                await view.evaluate((s) => document.querySelector(s).focus(), `${nav} > li:nth-child(2) > a`);
                await view.press('Enter');
                assert.deepEqual(await caretTurns(view), ['ABOUT 0', 'SERVICES 180', 'PROJECTS 0', 'SOCIAL MEDIA 0']);
                const shots = workDir('screenshots');
                await view.screenshot(path.join(shots, `caret-open-${engine.name}-${width}.png`), await buttonBox(view, 2));
                await view.press('Enter');
                assert.deepEqual(await caretTurns(view), closed);
                await view.screenshot(path.join(shots, `caret-closed-${engine.name}-${width}.png`), await buttonBox(view, 2));
                assert.deepEqual(view.problems, []);
                await view.close();
            });
        }
    });
}
