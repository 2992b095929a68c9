// Visitors on a keyboard: every panel of the bar opens, is walked and closes
// by keys alone, in both engines, at a desktop and at a phone width. After
// each key the test reads which element has the focus and each button's
// aria-expanded.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, makeProject, nodeModules, outRoot, publish, repoRoot, serve } from './harness.mjs';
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
        const shown = (a) => {
            const panel = a.parentElement.querySelector('.dropdown-megamenu');
            return panel.getClientRects().length > 0 && getComputedStyle(panel).visibility !== 'hidden';
        };
        return {
            focus: inPanel
                ? `${inPanel.parentElement.firstElementChild.textContent.trim()} link ${links.indexOf(focused) + 1}/${links.length}`
                : (focused.getAttribute('title') || focused.textContent.trim()),
            expanded: toggles.filter((a) => a.getAttribute('aria-expanded') === 'true')
                .map((a) => a.textContent.trim()),
            shown: toggles.filter(shown).map((a) => a.textContent.trim()),
            declared: toggles.map((a) => a.getAttribute('aria-expanded')),
            toggle: document.querySelector('.navbar-toggle')?.getAttribute('aria-expanded') ?? null,
        };
    });
}

// Presses `key` and compares the state with `expected`. Whatever the key did,
// each button says what its panel shows.
async function step(view, key, expected) {
    await view.press(key);
    // Bootstrap's collapse animates for 350 ms; the folded menu's state is read after it.
    if (expected.toggle !== undefined) await new Promise((r) => setTimeout(r, 450));
    const got = await state(view);
    for (const [name, value] of Object.entries(expected)) {
        assert.deepEqual(got[name], value, `after ${key}: ${name} is ${JSON.stringify(got[name])}`);
    }
    assert.deepEqual(got.expanded, got.shown, `after ${key}: aria-expanded and the open panels disagree`);
}

// Plays a walk: [key, expected] pairs, or functions of the view run between them.
async function play(view, walk) {
    for (const entry of walk) {
        if (typeof entry === 'function') await entry(view);
        else await step(view, ...entry);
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
    ['Enter', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['Tab', { focus: 'SERVICES link 1/16', expanded: ['SERVICES'] }],
    ['Shift+Tab', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['Shift+Tab', { focus: 'ABOUT', expanded: [] }],  // before the panel's button
    ['Space', { focus: 'ABOUT', expanded: ['ABOUT'] }],
    ['ArrowLeft', { focus: 'SOCIAL MEDIA', expanded: ['SOCIAL MEDIA'] }],  // wraps
    ['Escape', { focus: 'SOCIAL MEDIA', expanded: [] }],
    ['Enter', { focus: 'SOCIAL MEDIA', expanded: ['SOCIAL MEDIA'] }],
    ['ArrowDown', { focus: 'SOCIAL MEDIA link 1/16', expanded: ['SOCIAL MEDIA'] }],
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
    ['Space', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['ArrowDown', { focus: 'SERVICES link 1/16', expanded: ['SERVICES'] }],
    ['Escape', { focus: 'SERVICES', expanded: [] }],
    ['Shift+Tab', { focus: 'ABOUT' }],
    ['Shift+Tab', { focus: 'Menu' }],
    ['Enter', { focus: 'Menu', toggle: 'false' }],
];

// The regression cases of the disclosure navigation example of the ARIA
// Authoring Practices, as key sequences from the first button (focused, every
// panel closed). Rows marked `differs` are where the bar departs from the
// example on purpose, as the guide says: its panels hold links in several
// columns, so Left and Right leave a panel rather than walk it, Down and Up
// on a button open its panel, and the walks wrap round.
const apgCases = [
    { name: 'Tab moves between the buttons', keys: [
        ['Tab', { focus: 'SERVICES', expanded: [] }],
        ['Tab', { focus: 'PROJECTS', expanded: [] }],
        ['Shift+Tab', { focus: 'SERVICES', expanded: [] }]] },
    { name: 'Enter opens and closes the panel, the focus staying on the button', keys: [
        ['Enter', { focus: 'ABOUT', expanded: ['ABOUT'] }],
        ['Enter', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Space opens and closes the panel, the focus staying on the button', keys: [
        ['Space', { focus: 'ABOUT', expanded: ['ABOUT'] }],
        ['Space', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Tab goes into an open panel, Escape closes it and returns to the button', keys: [
        ['Enter', { focus: 'ABOUT', expanded: ['ABOUT'] }],
        ['Tab', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
        ['Escape', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Escape on an open button closes its panel', keys: [
        ['Enter', { expanded: ['ABOUT'] }],
        ['Escape', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Down on an open button goes to the first link', keys: [
        ['Enter', { focus: 'ABOUT', expanded: ['ABOUT'] }],
        ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }]] },
    { name: 'Right and Left move between closed buttons', keys: [
        ['ArrowRight', { focus: 'SERVICES', expanded: [] }],
        ['ArrowRight', { focus: 'PROJECTS', expanded: [] }],
        ['ArrowLeft', { focus: 'SERVICES', expanded: [] }]] },
    { name: 'Home and End go to the first and last button', keys: [
        ['ArrowRight', { focus: 'SERVICES' }],
        ['Home', { focus: 'ABOUT', expanded: [] }],
        ['End', { focus: 'SOCIAL MEDIA', expanded: [] }],
        ['Home', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Down and Up walk the links of an open panel', keys: [
        ['Enter', { expanded: ['ABOUT'] }],
        ['ArrowDown', { focus: 'ABOUT link 1/16' }],
        ['ArrowDown', { focus: 'ABOUT link 2/16' }],
        ['ArrowUp', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }]] },
    { name: 'Home and End go to the first and last link', keys: [
        ['Enter', { expanded: ['ABOUT'] }],
        ['ArrowDown', { focus: 'ABOUT link 1/16' }],
        ['ArrowDown', { focus: 'ABOUT link 2/16' }],
        ['End', { focus: 'ABOUT link 16/16' }],
        ['Home', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }]] },
    { name: 'Tab past the last link closes the panel', keys: [
        ['Enter', { expanded: ['ABOUT'] }],
        ['ArrowDown', { focus: 'ABOUT link 1/16' }],
        ['End', { focus: 'ABOUT link 16/16' }],
        ['Tab', { focus: 'SERVICES', expanded: [] }]] },
    { name: 'Down on a closed button opens its panel on the first link (the example: the next button)',
      differs: true, keys: [
        ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }]] },
    { name: 'Up on a closed button opens its panel on the last link (the example: the previous button)',
      differs: true, keys: [
        ['ArrowRight', { focus: 'SERVICES' }],
        ['ArrowUp', { focus: 'SERVICES link 16/16', expanded: ['SERVICES'] }]] },
    { name: 'Left on the first button goes to the last, Right on the last to the first (the example: stays)',
      differs: true, keys: [
        ['ArrowLeft', { focus: 'SOCIAL MEDIA', expanded: [] }],
        ['ArrowRight', { focus: 'ABOUT', expanded: [] }]] },
    { name: 'Up on the first link goes to the last, Down on the last to the first (the example: stays)',
      differs: true, keys: [
        ['ArrowDown', { focus: 'ABOUT link 1/16' }],
        ['ArrowUp', { focus: 'ABOUT link 16/16' }],
        ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }]] },
    { name: 'Right and Left in a panel go to the next and previous button and open its panel (the example: the next and previous link)',
      differs: true, keys: [
        ['ArrowDown', { focus: 'ABOUT link 1/16' }],
        ['ArrowRight', { focus: 'SERVICES', expanded: ['SERVICES'] }],
        ['ArrowDown', { focus: 'SERVICES link 1/16' }],
        ['ArrowLeft', { focus: 'ABOUT', expanded: ['ABOUT'] }]] },
    { name: 'Right on an open button takes the open panel to the next button (the example: the focus only)',
      differs: true, keys: [
        ['Enter', { expanded: ['ABOUT'] }],
        ['ArrowRight', { focus: 'SERVICES', expanded: ['SERVICES'] }]] },
];

// Brings the focus to the first button, every panel closed; at a phone width
// the folded menu is opened first.
async function toFirstButton(view, width) {
    if (width < 768) {
        await step(view, 'Tab', { focus: 'Menu', toggle: 'false' });
        await step(view, 'Enter', { focus: 'Menu', toggle: 'true' });
    }
    await step(view, 'Tab', { focus: 'ABOUT', expanded: [], declared: ['false', 'false', 'false', 'false'] });
}

// The page's own script cancels Bootstrap's opening or closing of a panel
// while window.__cancel names it ("show", "hide").
const cancelling = (what) => (view) => view.evaluate((w) => {
    if (!window.__cancelling) {
        window.__cancelling = true;
        $(document).on('show.bs.dropdown hide.bs.dropdown', (e) => {
            if (window.__cancel === e.type) e.preventDefault();
        });
    }
    window.__cancel = w;
}, what);

const cancelledWalk = [
    cancelling('show'),
    ['Enter', { focus: 'ABOUT', expanded: [] }],
    ['Space', { focus: 'ABOUT', expanded: [] }],
    ['ArrowDown', { focus: 'ABOUT', expanded: [] }],
    ['ArrowUp', { focus: 'ABOUT', expanded: [] }],
    cancelling(null),
    ['Enter', { focus: 'ABOUT', expanded: ['ABOUT'] }],
    cancelling('hide'),
    ['Enter', { focus: 'ABOUT', expanded: ['ABOUT'] }],
    ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
    ['Escape', { focus: 'ABOUT', expanded: ['ABOUT'] }],
    ['ArrowRight', { focus: 'SERVICES', expanded: ['ABOUT', 'SERVICES'] }],
    cancelling(null),
    ['Escape', { focus: 'SERVICES', expanded: [] }],
];

// In the folded menu Escape closes the open panel first, then folds the menu
// and returns to its toggle.
const foldingWalk = [
    ['ArrowDown', { focus: 'ABOUT link 1/16', expanded: ['ABOUT'] }],
    ['ArrowDown', { focus: 'ABOUT link 2/16' }],
    ['Escape', { focus: 'ABOUT', expanded: [], toggle: 'true' }],
    ['Escape', { focus: 'Menu', expanded: [], toggle: 'false' }],
    ['Enter', { focus: 'Menu', toggle: 'true' }],
    ['Tab', { focus: 'ABOUT' }],
    ['ArrowRight', { focus: 'SERVICES' }],
    ['Enter', { focus: 'SERVICES', expanded: ['SERVICES'] }],
    ['Escape', { focus: 'SERVICES', expanded: [], toggle: 'true' }],
    ['Escape', { focus: 'Menu', expanded: [], toggle: 'false' }],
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

// A page with two bars, the second one (arbelon2) published on its own and
// put into the first one's page with its style sheet, after an element that
// already holds the id the first bar's first panel would take.
function twoBars(name) {
    const first = publish(`${name}-1`);
    const second = publish(`${name}-2`, null, ['--id', 'arbelon2']);
    const read = (dir) => fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
    const other = read(second);
    const style = other.match(/<style>[^]*?<\/style>/)[0];
    const bar = other.match(/<header>([^]*?)<\/header>/)[1];
    const page = read(first).replace('</style>', `</style>\n${style}`)
        .replace('<main>', `<main>\n<p id="arbelon1-panel-1">taken</p>\n${bar}`);
    fs.writeFileSync(path.join(first, 'index.html'), page);
    return first;
}

// Each button with a panel and each folded menu's toggle, the id it names in
// aria-controls and whether that id is its own panel or menu; and every id of
// the page that more than one element holds.
function controls(view) {
    return view.evaluate(() => {
        const named = (a, own) => {
            const id = a.getAttribute('aria-controls');
            return `${a.textContent.trim() || a.getAttribute('title')} -> ${id} ${document.getElementById(id) === own ? 'own' : 'other'}`;
        };
        const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
        return {
            buttons: [...document.querySelectorAll('.navbar-nav > .dropdown > a')]
                .map((a) => named(a, a.parentElement.querySelector('.dropdown-megamenu'))),
            toggles: [...document.querySelectorAll('.navbar-toggle')]
                .map((b) => named(b, b.closest('.container').querySelector('.collapse'))),
            repeated: ids.filter((id, i) => ids.indexOf(id) !== i),
        };
    });
}

// The keys the guide's keyboard table names, each row's first cell split at
// commas ("Left, Right"), in the test's key names.
function guideKeys() {
    const guide = fs.readFileSync(path.join(repoRoot, 'resources/guide/guide.html'), 'utf8');
    const section = guide.slice(guide.indexOf('<h3>Visitors on a keyboard</h3>'));
    const table = section.slice(0, section.indexOf('</table>'));
    const names = { Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight' };
    return [...table.matchAll(/<tr><td>([^<]*)<\/td>/g)]
        .flatMap((m) => m[1].split(',').map((k) => k.trim()))
        .map((k) => names[k] ?? k);
}

describe('the guide\'s keyboard table', () => {
    it('names every key the keyboard tests press', () => {
        const pressed = new Set([...apgCases.flatMap((c) => c.keys), ...desktopWalk, ...phoneWalk,
                                 ...foldingWalk, ...cancelledWalk]
            .filter((entry) => Array.isArray(entry))
            .map(([key]) => key.replace(/^Shift\+/, '')));
        const named = guideKeys();
        assert.deepEqual([...pressed].filter((key) => !named.includes(key)), []);
        assert.ok(apgCases.some((c) => c.differs), 'no documented difference is tested');
    });
});

for (const engine of engines) {
    describe(`keyboard in ${engine.name}`, () => {
        let browser, site, columns, toggles, pair, noTitle;
        before(async () => {
            noTitle = await serve(publish(`keyboard-untitled-${engine.name}`,
                makeProject(`keyboard-untitled-${engine.name}`, (json) => { json.m_strMobileTitle = ''; })));
            site = await serve(publish(`keyboard-default-${engine.name}`));
            pair = await serve(twoBars(`keyboard-pair-${engine.name}`));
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
            await pair?.close();
            await noTitle?.close();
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

        for (const width of [1200, 375]) {
            const layout = width < 768 ? 'in the folded menu at 375 px' : 'at 1200 px';
            for (const c of apgCases) {
                it(`${c.differs ? 'differs from the example' : 'as the example'} ${layout}: ${c.name}`, async () => {
                    const view = await browser.open(site, width);
                    await toFirstButton(view, width);
                    await play(view, c.keys);
                    assert.deepEqual(view.problems, []);
                    await view.close();
                });
            }

            it(`says what the panels show when the page cancels their opening and closing ${layout}`, async () => {
                const view = await browser.open(site, width);
                await toFirstButton(view, width);
                await play(view, cancelledWalk);
                assert.deepEqual(view.problems, []);
                await view.close();
            });
        }

        it('folds the menu with a second Escape, back on its toggle, at 375 px', async () => {
            const view = await browser.open(site, 375);
            await toFirstButton(view, 375);
            await play(view, foldingWalk);
            assert.equal(await view.evaluate(() => document.querySelector('.collapse').getClientRects().length), 0,
                'the folded menu is still shown');
            assert.deepEqual(view.problems, []);
            await view.close();
        });

        it('leaves the bar alone on Escape at 1200 px, where nothing folds', async () => {
            const view = await browser.open(site, 1200);
            await toFirstButton(view, 1200);
            await play(view, [
                ['Escape', { focus: 'ABOUT', expanded: [] }],
                ['Enter', { expanded: ['ABOUT'] }],
                ['Escape', { focus: 'ABOUT', expanded: [] }],
                ['Escape', { focus: 'ABOUT', expanded: [] }]]);
            await view.close();
        });

        it('names each panel by an id unique on a page of two bars', async () => {
            const view = await browser.open(pair, 1200);
            const names = ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA'];
            assert.deepEqual(await controls(view), {
                buttons: [
                    ...names.map((n, i) => `${n} -> arbelon1-panel-${i + 1}${i ? '' : '-2'} own`),
                    ...names.map((n, i) => `${n} -> arbelon2-panel-${i + 1} own`)],
                toggles: ['Menu -> arbelon1-menu own', 'Menu -> arbelon2-menu own'],
                repeated: [],
            });
            // The second bar's keys open its own panels.
            await view.evaluate(() => document.querySelector('#arbelon2 .navbar-nav > li > a').focus());
            await step(view, 'Enter', { focus: 'ABOUT', expanded: ['ABOUT'] });
            assert.deepEqual(await view.evaluate(() => document.activeElement.getAttribute('aria-controls')),
                'arbelon2-panel-1');
            await view.close();
        });

        it('walks a four-column panel of six groups in reading order, wrapping', async () => {
            const view = await browser.open(columns, 1200);
            await step(view, 'Tab', { focus: 'ABOUT' });
            await step(view, 'ArrowDown', { focus: 'ABOUT link 1/24', expanded: ['ABOUT'] });
            for (let i = 2; i <= 24; ++i) await step(view, 'ArrowDown', { focus: `ABOUT link ${i}/24` });
            await step(view, 'ArrowDown', { focus: 'ABOUT link 1/24' });
            await step(view, 'Escape', { focus: 'ABOUT', expanded: [] });
            await view.close();
        });

        for (const width of [1200, 375]) {
            it(`is a navigation landmark named by its title in the accessibility tree at ${width} px`, async () => {
                const view = await browser.open(site, width);
                assert.equal(await view.countByRole('navigation', 'Menu'), 1);
                await view.close();
                const untitled = await browser.open(noTitle, width);
                assert.equal(await untitled.countByRole('navigation', 'Main'), 1);
                await untitled.close();
            });

            it(`has no landmark, name or ARIA finding with each panel open at ${width} px`, async () => {
                const view = await browser.open(site, width);
                await view.addScript(axeScript);
                const findings = (when) => view.evaluate(async (w) =>
                    (await window.axe.run(document, { resultTypes: ['violations'] })).violations
                        .filter((v) => /^(landmark|aria|region)|name$/.test(v.id))
                        .map((v) => `${w}: ${v.id} at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), when);
                await toFirstButton(view, width);
                const found = await findings('all closed');
                for (const name of ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA']) {
                    await step(view, 'Enter', { focus: name, expanded: [name] });
                    found.push(...await findings(`${name} open`));
                    await step(view, 'Enter', { focus: name, expanded: [] });
                    await step(view, 'ArrowRight', {});
                }
                assert.deepEqual(found, []);
                await view.close();
            });
        }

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
