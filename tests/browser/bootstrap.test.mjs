// Bootstrap's documented behaviour of its drop-downs and of the collapse is
// the same with the bar's keyboard script as without it: each toggle fires
// its events once, the dropdown('toggle') call opens and closes, a click
// outside closes, a click on another button moves the panel there. The same
// page is served twice, once without the script, and the event logs compared.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, outRoot, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const nav = `#${ID} .navbar-nav`;
const button = (n) => `${nav} > li:nth-child(${n}) > a`;

// A copy of the published site whose page loads no keyboard script.
function withoutScript(dir) {
    const copy = path.join(outRoot, 'sites', `${path.basename(dir)}-plain`);
    fs.rmSync(copy, { recursive: true, force: true });
    fs.cpSync(dir, copy, { recursive: true });
    const page = path.join(copy, 'index.html');
    const html = fs.readFileSync(page, 'utf8');
    const plain = html.replace(/<script src="navbar-keyboard.js"><\/script>\r?\n/, '');
    assert.notEqual(plain, html, 'the page names no keyboard script');
    fs.writeFileSync(page, plain);
    return copy;
}

// Logs every event of Bootstrap's drop-downs and collapse, with the caption of
// the button it concerns, into window.__events.
function listen(view) {
    return view.evaluate(() => {
        window.__events = [];
        $(document).on('show.bs.dropdown shown.bs.dropdown hide.bs.dropdown hidden.bs.dropdown ' +
                       'show.bs.collapse shown.bs.collapse hide.bs.collapse hidden.bs.collapse', (e) => {
            const a = $(e.target).children('a').first();
            window.__events.push(`${e.type}.${e.namespace}${a.length ? ` ${a.text().trim()}` : ''}`);
        });
    });
}


const callToggle = (n) => (view) => view.evaluate((s) => { $(s).dropdown('toggle'); }, button(n));
const click = (selector) => async (view) => { await view.mouseAt(await view.pointAt(selector)); await view.settle(); };
const clickOutside = (view) => view.mouseAt({ x: 8, y: 760 });

// Each case: a width, the actions, and the events Bootstrap documents for them.
const cases = [
    {
        name: 'a click opens and a second closes, each event once', width: 1200,
        actions: [click(button(1)), click(button(1))],
        events: ['show.bs.dropdown ABOUT', 'shown.bs.dropdown ABOUT', 'hide.bs.dropdown ABOUT', 'hidden.bs.dropdown ABOUT'],
    },
    {
        name: "dropdown('toggle') opens and closes", width: 1200,
        actions: [callToggle(2), callToggle(2)],
        events: ['show.bs.dropdown SERVICES', 'shown.bs.dropdown SERVICES', 'hide.bs.dropdown SERVICES', 'hidden.bs.dropdown SERVICES'],
    },
    {
        name: 'a click outside closes', width: 1200,
        actions: [click(button(1)), clickOutside],
        events: ['show.bs.dropdown ABOUT', 'shown.bs.dropdown ABOUT', 'hide.bs.dropdown ABOUT', 'hidden.bs.dropdown ABOUT'],
    },
    {
        name: 'a click on another button moves the panel there', width: 1200,
        actions: [click(button(1)), click(button(2))],
        events: ['show.bs.dropdown ABOUT', 'shown.bs.dropdown ABOUT', 'hide.bs.dropdown ABOUT', 'hidden.bs.dropdown ABOUT',
                 'show.bs.dropdown SERVICES', 'shown.bs.dropdown SERVICES'],
    },
    {
        name: 'in the folded menu a click on the next button moves the panel there', width: 375,
        actions: [click(`#${ID} .navbar-toggle`), click(button(1)), click(button(2))],
        events: ['show.bs.collapse', 'shown.bs.collapse', 'show.bs.dropdown ABOUT', 'shown.bs.dropdown ABOUT',
                 'hide.bs.dropdown ABOUT', 'hidden.bs.dropdown ABOUT', 'show.bs.dropdown SERVICES',
                 'shown.bs.dropdown SERVICES'],
    },
    {
        name: 'the toggle unfolds and folds the menu, each event once', width: 375,
        actions: [click(`#${ID} .navbar-toggle`), click(`#${ID} .navbar-toggle`)],
        events: ['show.bs.collapse', 'shown.bs.collapse', 'hide.bs.collapse', 'hidden.bs.collapse'],
    },
];

for (const engine of engines) {
    describe(`Bootstrap's drop-downs and collapse in ${engine.name}`, () => {
        let browser, site, plain;
        before(async () => {
            const dir = publish(`bootstrap-${engine.name}`);
            site = await serve(dir);
            plain = await serve(withoutScript(dir));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
            await plain?.close();
        });

        for (const c of cases) {
            it(`${c.name}, with the script as without`, async () => {
                const logs = [];
                for (const served of [plain, site]) {
                    const view = await browser.open(served, c.width);
                    await listen(view);
                    for (const action of c.actions) await action(view);
                    logs.push(await view.evaluate(() => window.__events));
                    assert.deepEqual(view.problems, []);
                    await view.close();
                }
                const [without, withScript] = logs;
                assert.deepEqual(without, c.events, 'Bootstrap alone');
                assert.deepEqual(withScript, without, 'with the keyboard script');
            });
        }
    });
}
