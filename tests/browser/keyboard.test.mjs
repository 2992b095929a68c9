// Visitors on a keyboard: every panel of the bar opens, is walked and closes
// by keys alone, in both engines, at a desktop and at a phone width. After
// each key the test reads which element has the focus and each button's
// aria-expanded.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, makeProject, nodeModules, outRoot, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const axeScript = path.join(nodeModules, 'axe-core/axe.min.js');

// What a visitor would be told: the focused element's text (a link's or a
// button's), and "open" per button with a panel.
function state(view) {
    return view.evaluate(() => {
        const focused = document.activeElement;
        const inPanel = focused.closest('.dropdown-megamenu');
        const links = inPanel ? [...inPanel.querySelectorAll('a[href]')] : [];
        const toggles = [...document.querySelectorAll('.navbar-nav > .dropdown > a')];
        return {
            focus: inPanel
                ? `${inPanel.parentElement.firstElementChild.textContent.trim()} link ${links.indexOf(focused) + 1}/${links.length}`
                : (focused.getAttribute('title') || focused.textContent.trim()),
            expanded: toggles.filter((a) => a.getAttribute('aria-expanded') === 'true')
                .map((a) => a.textContent.trim()),
            toggle: document.querySelector('.navbar-toggle')?.getAttribute('aria-expanded') ?? null,
        };
    });
}

async function step(view, key, expected) {
    await view.press(key);
    // Bootstrap's collapse animates for 350 ms; the folded menu's state is read after it.
    if (expected.toggle !== undefined) await new Promise((r) => setTimeout(r, 450));
    const got = await state(view);
    for (const [name, value] of Object.entries(expected)) {
        assert.deepEqual(got[name], value, `after ${key}: ${name} is ${JSON.stringify(got[name])}`);
    }
}

// Links per panel of the default bar: ABOUT has four groups of four.
const desktopWalk = [
    ['Tab', { focus: 'ABOUT', expanded: [] }],
    ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
    ['ArrowDown', { focus: 'ABOUT link 2/16' }],
    ['End', { focus: 'ABOUT link 16/16' }],
    ['ArrowDown', { focus: 'ABOUT link 1/16' }],  // wraps
    ['ArrowUp', { focus: 'ABOUT link 16/16' }],
    ['Home', { focus: 'ABOUT link 1/16' }],
    ['ArrowRight', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['ArrowLeft', { focus: 'ABOUT', expanded: ['ABOUT'] }],
    ['ArrowDown', { focus: 'ABOUT link 1/16' }],
    ['Escape', { focus: 'ABOUT', expanded: [] }],
    ['ArrowUp', { focus: 'ABOUT link 16/16', expanded: ['ABOUT'] }],
    ['Tab', { focus: 'SERVICES', expanded: [] }],  // Tab past the last link closes
    ['Enter', { focus: 'SERVICES link 1/16', expanded: ['SERVICES'] }],
    ['Shift+Tab', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['Shift+Tab', { focus: 'ABOUT', expanded: [] }],  // before the panel's button
    ['Space', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
    ['ArrowLeft', { focus: 'SOCIAL MEDIA', expanded: ['SOCIAL MEDIA'] }],  // wraps
    ['Escape', { focus: 'SOCIAL MEDIA', expanded: [] }],
    ['Enter', { focus: 'SOCIAL MEDIA link 1/16', expanded: ['SOCIAL MEDIA'] }],
    ['Shift+Tab', { focus: 'SOCIAL MEDIA', expanded: ['SOCIAL MEDIA'] }],
    ['Enter', { focus: 'SOCIAL MEDIA', expanded: [] }],  // Enter on an open panel's button
];

// At a phone width the panels open in place inside the folded menu.
const phoneWalk = [
    ['Tab', { focus: 'Menu', toggle: 'false' }],
    ['Enter', { focus: 'Menu', toggle: 'true' }],
    ['Tab', { focus: 'ABOUT' }],
    ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
    ['ArrowDown', { focus: 'ABOUT link 2/16' }],
    ['Escape', { focus: 'ABOUT', expanded: [] }],
    ['ArrowRight', { focus: 'SERVICES', expanded: [] }],
    ['Space', { focus: 'SERVICES link 1/16', expanded: ['SERVICES'] }],
    ['Escape', { focus: 'SERVICES', expanded: [] }],
    ['Shift+Tab', { focus: 'ABOUT' }],
    ['Shift+Tab', { focus: 'Menu' }],
    ['Enter', { focus: 'Menu', toggle: 'false' }],
];

// A four-column panel of six groups: the walk goes through the rows' columns
// in reading order.
function fourColumns(json) {
    const about = json.m_aButtons[0];
    about.m_strURL = '4';
    about.m_aItems.push(structuredClone(about.m_aItems[0]), structuredClone(about.m_aItems[1]));
}

// A designer's page whose own toggles name their target, parent or address
// with markup, each of which would add an element that records its name in
// window.__ran if the scripts built it; beside them a toggle of the page's
// own that names its panel by id.
const markupTogglesPage = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Toggles</title>
<script>window.__ran = [];</script></head><body>
<!-- arbelon -->
<button id="markup-target" data-toggle="collapse" data-target="<img src=x onerror=__ran.push('collapse-target')>">target</button>
<button id="markup-href" data-toggle="collapse" href="<img src=x onerror=__ran.push('collapse-href')>">href</button>
<button id="markup-parent" data-toggle="collapse" data-target="#own-panel" data-parent="<img src=x onerror=__ran.push('collapse-parent')>">parent</button>
<button id="markup-dropdown" data-toggle="dropdown" data-target="<img src=x onerror=__ran.push('dropdown-target')>">dropdown</button>
<button id="own-toggle" data-toggle="collapse" data-target="#own-panel">own</button>
<div id="own-panel" class="collapse">panel</div>
</body></html>
`;

function publishMarkupToggles(name) {
    const input = path.join(outRoot, 'sites-input', name);
    fs.rmSync(input, { recursive: true, force: true });
    fs.mkdirSync(path.join(input, 'pages'), { recursive: true });
    fs.writeFileSync(path.join(input, 'site.xml'), '<site><page name="Toggles" url="index.html"/></site>');
    fs.writeFileSync(path.join(input, 'pages', 'index.html'), markupTogglesPage);
    return publish(name, null, ['--site', path.join(input, 'site.xml'), '--pages', path.join(input, 'pages')]);
}

const settle = (ms) => new Promise((r) => setTimeout(r, ms));

for (const engine of engines) {
    describe(`keyboard in ${engine.name}`, () => {
        let browser, site, columns, toggles;
        before(async () => {
            site = await serve(publish(`keyboard-default-${engine.name}`));
            columns = await serve(publish(`keyboard-columns-${engine.name}`,
                makeProject(`keyboard-columns-${engine.name}`, fourColumns)));
            toggles = await serve(publishMarkupToggles(`keyboard-toggles-${engine.name}`));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
            await columns?.close();
            await toggles?.close();
        });

        it('walks, moves between and closes the panels at 1200 px', async () => {
            const view = await browser.open(site, 1200);
            for (const [key, expected] of desktopWalk) await step(view, key, expected);
            assert.deepEqual(view.problems, []);
            await view.close();
        });

        it('opens the folded menu and its panels in place at 375 px', async () => {
            const view = await browser.open(site, 375);
            for (const [key, expected] of phoneWalk) await step(view, key, expected);
            assert.deepEqual(view.problems, []);
            await view.close();
        });

        for (const width of [1200, 375]) {
            it(`opens, walks and closes every panel of the bar at ${width} px`, async () => {
                const view = await browser.open(site, width);
                if (width < 768) {
                    await step(view, 'Tab', { focus: 'Menu' });
                    await step(view, 'Enter', { toggle: 'true' });
                }
                for (const name of ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA']) {
                    await step(view, 'Tab', { focus: name, expanded: [] });
                    await step(view, 'ArrowDown', { focus: `${name} link 1/16`, expanded: [name] });
                    await step(view, 'End', { focus: `${name} link 16/16` });
                    await step(view, 'Escape', { focus: name, expanded: [] });
                }
                await view.close();
            });
        }

        it('walks a four-column panel of six groups in reading order, wrapping', async () => {
            const view = await browser.open(columns, 1200);
            await step(view, 'Tab', { focus: 'ABOUT' });
            await step(view, 'ArrowDown', { focus: 'ABOUT link 1/24', expanded: ['ABOUT'] });
            for (let i = 2; i <= 24; ++i) await step(view, 'ArrowDown', { focus: `ABOUT link ${i}/24` });
            await step(view, 'ArrowDown', { focus: 'ABOUT link 1/24' });
            await step(view, 'Escape', { focus: 'ABOUT', expanded: [] });
            await view.close();
        });

        it('adds no accessibility violation while a panel is open', async () => {
            const view = await browser.open(site, 1200);
            await view.addScript(axeScript);
            const run = () => view.evaluate(async () =>
                (await window.axe.run(document, { resultTypes: ['violations'] })).violations
                    .map((v) => v.id).sort());
            const closed = await run();
            await step(view, 'Tab', {});
            await step(view, 'ArrowDown', { expanded: ['ABOUT'] });
            assert.deepEqual(await run(), closed);
            await view.close();
        });

        it('builds nothing out of markup in a toggle of the page, on load or click', async () => {
            const view = await browser.open(toggles, 375);
            await settle(300);  // an image that failed would have said so by now
            assert.deepEqual(await view.evaluate(() => window.__ran), [], 'on load');
            for (const id of ['markup-target', 'markup-href', 'markup-parent', 'markup-dropdown']) {
                await view.click(`#${id}`);
            }
            await settle(450);
            assert.deepEqual(await view.evaluate(() => window.__ran), [], 'on click');

            // The page's own toggle and the bar's folded menu still open.
            await view.click('#own-toggle');
            await view.click(`#${ID} .navbar-toggle`);
            await settle(450);
            assert.deepEqual(await view.evaluate((id) => ({
                ownPanel: document.getElementById('own-panel').classList.contains('in'),
                menu: document.querySelector(`.${id}-navbar-collapse`).classList.contains('in'),
                toggle: document.querySelector(`#${id} .navbar-toggle`).getAttribute('aria-expanded'),
            }), ID), { ownPanel: true, menu: true, toggle: 'true' });
            assert.deepEqual(await view.evaluate(() => window.__ran), []);
            assert.deepEqual(view.problems, []);
            await view.close();
        });
    });
}
