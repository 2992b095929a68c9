// Visitors with a mouse or a finger: a press on the bar lands where it was
// aimed, in both engines, in the folded menu at a phone width and in the row
// of buttons at a desktop width. The panel open above a button may close as
// the press begins (the focus leaves it), which moves the folded list up; the
// click or tap must still open the button that was under the finger.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ID, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const nav = `#${ID} .navbar-nav`;
const button = (n) => `${nav} > li:nth-child(${n}) > a`;
const firstLink = (n) => `${nav} > li:nth-child(${n}) .dropdown-megamenu a`;
const ROUNDS = 3;  // per width and kind of input: 2 × 2 × 3 = 12 presses per row

// What the press did: the open panels by button, the links followed, and
// whether the folded menu is unfolded.
function outcome(view) {
    return view.evaluate(({ id, list }) => ({
        open: [...document.querySelectorAll(`${list} > li.open > a`)].map((a) => a.textContent.trim()),
        followed: window.__followedLinks.length,
        unfolded: document.querySelector(`.${id}-navbar-collapse`).classList.contains('in'),
    }), { id: ID, list: nav });
}


// A point of the page outside the bar and every panel, near the bottom left.
function pointOutside(view) {
    return view.evaluate((id) => {
        const point = { x: 8, y: window.innerHeight - 8 };
        const hit = document.elementFromPoint(point.x, point.y);
        if (!hit || hit.closest(`#${id}`)) throw new Error(`the point ${JSON.stringify(point)} is on the bar`);
        return point;
    }, ID);
}

// Each row presses ABOUT (after unfolding the menu at a phone width), then
// presses a target; `expected` is the outcome after that second press.
const rows = [
    {
        name: 'the next button, below the open panel',
        target: (view) => view.pointAt(button(2)),
        expected: (folded) => ({ open: ['SERVICES'], followed: 0, unfolded: folded }),
    },
    {
        name: 'a link of the open panel',
        target: (view) => view.pointAt(firstLink(1)),
        // The page's own script folds the menu when a link in it is followed.
        expected: () => ({ open: [], followed: 1, unfolded: false }),
    },
    {
        name: 'the page outside the bar',
        target: pointOutside,
        expected: (folded) => ({ open: [], followed: 0, unfolded: folded }),
    },
];

const inputs = [
    { kind: 'mouse', touch: false, press: (view, point) => view.mouseAt(point) },
    { kind: 'touch', touch: true, press: (view, point) => view.tapAt(point) },
];

for (const engine of engines) {
    describe(`presses on the bar in ${engine.name}`, () => {
        let browser, site;
        before(async () => {
            site = await serve(publish(`taps-${engine.name}`));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
        });

        for (const row of rows) {
            it(`${row.name}: 12 of 12 presses land`, async () => {
                const missed = [];
                let presses = 0;
                for (const width of [375, 1200]) {
                    const folded = width < 768;
                    for (const input of inputs) {
                        for (let round = 0; round < ROUNDS; ++round) {
                            const view = await browser.open(site, width, 'index.html', { touch: input.touch });
                            if (folded) {
                                await input.press(view, await view.pointAt(`#${ID} .navbar-toggle`));
                                await view.settle();
                            }
                            await input.press(view, await view.pointAt(button(1)));
                            const opened = await outcome(view);
                            assert.deepEqual(opened.open, ['ABOUT'], `${input.kind} at ${width} px did not open ABOUT`);
                            await input.press(view, await row.target(view));
                            await view.settle();
                            const got = await outcome(view);
                            ++presses;
                            try {
                                assert.deepEqual(got, row.expected(folded));
                            } catch {
                                missed.push(`${input.kind} at ${width} px: ${JSON.stringify(got)}`);
                            }
                            assert.deepEqual(view.problems, []);
                            await view.close();
                        }
                    }
                }
                assert.equal(presses, 12);
                assert.deepEqual(missed, [], `${presses - missed.length} of ${presses} presses landed`);
            });
        }
    });
}
