// The fold's one edge, in both engines: a bar whose breakpoint is 600 px is
// folded at 599 px and at 599.5 px (a browser zoomed to 200 % in a window
// 1199 device pixels wide), and horizontal at 600 and 601 px. At no width does
// it take the folded look's refinements and the horizontal bar at once, which
// showed as a frame round the row of buttons in the drop-down background.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, makeProject, outRoot, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const BREAKPOINT = 600;

// What decides how the bar looks: whether its toggle and its row of buttons
// show, and the colours and frame the folded and the horizontal blocks set.
function look(view) {
    return view.evaluate((id) => {
        const style = (selector, names) => {
            const computed = getComputedStyle(document.querySelector(selector));
            return Object.fromEntries(names.map((name) => [name, computed[name]]));
        };
        return {
            width: window.visualViewport.width,
            toggle: style(`#${id} .navbar-toggle`, ['display']),
            menu: style(`.${id}-navbar-collapse`, ['display', 'borderTopWidth', 'boxShadow']),
            bar: style(`#${id}`, ['backgroundColor', 'borderTopColor', 'borderBottomColor']),
            row: style(`#${id} .row`, ['minWidth']),
        };
    }, ID);
}

async function screenshot(view, name) {
    const dir = path.join(outRoot, 'screenshots');
    fs.mkdirSync(dir, { recursive: true });
    await view.screenshot(path.join(dir, `${name}.png`));
}

const folded = (got) => got.toggle.display !== 'none' && got.menu.display === 'none';
const unfolded = (got) => got.toggle.display === 'none' && got.menu.display === 'block';

// The page as taken: its width aside, the look.
function withoutWidth({ width, ...rest }) {
    return rest;
}

for (const engine of engines) {
    describe(`the fold's edge in ${engine.name}`, () => {
        let site;
        const looks = {};
        before(async () => {
            const project = makeProject(`fold-${engine.name}`, (json) => {
                json.m_nBreakpoint = BREAKPOINT;
            });
            site = await serve(publish(`fold-${engine.name}`, project));
            const browser = await engine.launch();
            try {
                for (const width of [BREAKPOINT - 1, BREAKPOINT, BREAKPOINT + 1]) {
                    const view = await browser.open(site, width);
                    looks[width] = await look(view);
                    await screenshot(view, `fold-${engine.name}-${width}`);
                    assert.deepEqual(view.problems, []);
                    await view.close();
                }
            } finally {
                await browser.close();
            }
            const zoomed = await engine.launchZoomed(2, 2 * BREAKPOINT - 1);
            try {
                const view = await zoomed.open(site);
                looks.fractional = await look(view);
                await screenshot(view, `fold-${engine.name}-${BREAKPOINT - 0.5}`);
                assert.deepEqual(view.problems, []);
                await view.close();
            } finally {
                await zoomed.close();
            }
        });
        after(async () => {
            await site?.close();
        });

        it('is folded one pixel below the breakpoint and horizontal one above', () => {
            assert.equal(looks[BREAKPOINT - 1].width, BREAKPOINT - 1);
            assert.ok(folded(looks[BREAKPOINT - 1]), JSON.stringify(looks[BREAKPOINT - 1]));
            assert.ok(unfolded(looks[BREAKPOINT + 1]), JSON.stringify(looks[BREAKPOINT + 1]));
            // The two looks differ in the colours the test compares below.
            assert.notDeepEqual(looks[BREAKPOINT - 1].bar, looks[BREAKPOINT + 1].bar);
        });

        it('is horizontal at the breakpoint itself, without the folded look', () => {
            assert.equal(looks[BREAKPOINT].width, BREAKPOINT);
            assert.deepEqual(withoutWidth(looks[BREAKPOINT]), withoutWidth(looks[BREAKPOINT + 1]));
        });

        it('is folded at a fractional width just below the breakpoint', () => {
            assert.equal(looks.fractional.width, BREAKPOINT - 0.5);
            assert.deepEqual(withoutWidth(looks.fractional), withoutWidth(looks[BREAKPOINT - 1]));
        });
    });
}
