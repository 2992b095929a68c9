// The audit measured against the real checkers: each design of the table is
// published and put through the Nu Html Checker and axe-core (in Chromium,
// at 1024 and 400 px). Every finding of theirs inside the bar must have been
// named by `lint` already, with a finding of the matching kind at the same
// button, group or link; the clean design gives nothing anywhere. New checks
// add rows here.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { ID, launchBrowser, makeProject, nodeModules, openPage, pagewright, publish, serve }
    from './harness.mjs';

const vnuJar = path.join(nodeModules, 'vnu-jar/build/dist/vnu.jar');
const axeScript = path.join(nodeModules, 'axe-core/axe.min.js');

// Colours that pass every contrast check, so that a row shows only its fault.
function readable(json) {
    json.m_crBackground = '#1F4E79';
    json.m_crHeader = '#1F4E79';
}
const link = (json, b, g, l) => json.m_aButtons[b].m_aItems[g].m_aItems[l];

const designs = [
    ['clean', readable],
    ['the default colours', () => {}],
    ['a button inside a link text', (j) => { readable(j); link(j, 0, 1, 2).m_strText = '<button>Shop</button>'; }],
    ['an unclosed element in a link text', (j) => { readable(j); link(j, 1, 0, 0).m_strText = '<b>Bold'; }],
    ['an unknown element in a group header', (j) => { readable(j); j.m_aButtons[2].m_aItems[1].m_strText = '<blink>Now</blink>'; }],
    ['a link without text', (j) => { readable(j); link(j, 3, 0, 1).m_strText = ''; }],
    ['a link with only an icon', (j) => {
        readable(j);
        Object.assign(link(j, 0, 3, 3), { m_strText: '', m_strIcon: 'star' });
    }],
    ['an empty mobile title', (j) => { readable(j); j.m_strMobileTitle = ''; }],
    ['faults together', (j) => {
        link(j, 0, 0, 0).m_strText = '<i>Open';
        link(j, 2, 2, 1).m_strText = '';
    }],
];

// The place of an element of the bar as lint names it: the Style page for
// the header line (title and toggle), else the button, group and link
// indexes, each -1 where the element lies above that level.
function placeOfElement(element) {
    const nav = element.closest('.navbar-nav');
    if (!nav) return { page: 'style' };
    const index = (el) => (el ? Array.prototype.indexOf.call(el.parentElement.children, el) : -1);
    const button = element.closest('.navbar-nav > li');
    const group = element.closest('.dropdown-megamenu > li');
    const item = element.closest('.dropdown-megamenu > li > ul > li:not(.dropdown-header)');
    const links = item ? [...item.parentElement.children].filter((li) => !li.classList.contains('dropdown-header')) : [];
    return { page: 'general', button: index(button), group: index(group), link: item ? links.indexOf(item) : -1 };
}

// The same for a line of the published page, by the markup's indentation:
// a button's <li> at 6 spaces, a group's at 12, a header's or link's at 18.
function placeOfLine(lines, lineNumber) {
    let button = -1, group = -1, link = -1, inBar = false;
    for (let i = 0; i < lineNumber && i < lines.length; ++i) {
        const line = lines[i];
        if (line.includes('class="nav navbar-nav')) inBar = true;
        if (!inBar) continue;
        if (/^ {6}<li[ >]/.test(line)) { button++; group = -1; link = -1; }
        else if (/^ {12}<li[ >]/.test(line)) { group++; link = -1; }
        else if (/^ {18}<li><a/.test(line)) link++;
    }
    if (!inBar) return { page: 'style' };
    const header = / {18}<li class="dropdown-header">/.test(lines[lineNumber - 1] || '');
    return { page: 'general', button, group, link: header ? -1 : link };
}

// lint's findings as JSON; it exits 1 when any is an error.
function lintFindings(project) {
    try {
        return JSON.parse(execFileSync(pagewright, ['lint', project, '--json'], { encoding: 'utf8' }));
    } catch (e) {
        if (e.status !== 1) throw e;
        return JSON.parse(e.stdout);
    }
}

// The checkers see the published list, whose columns are not always the
// stored groups (a layout of rows puts every group in one column); so they
// are held to the button, and lint to naming its fault inside it.
function atButton(place) {
    return place.page === 'general' ? { page: 'general', button: place.button, group: -1, link: -1 } : place;
}

// A finding of lint's at the checker's place or inside it: a checker that
// sees a broken list names the list, lint the link whose text broke it.
// lint's place comes before the checker's in the page: the mobile title, or
// an earlier button of the bar.
function comesBefore(found, wanted) {
    if ((found.page || 'style') === 'style') return true;
    return wanted.page === 'general' && (found.button ?? -1) <= wanted.button;
}

function samePlace(found, wanted) {
    if ((found.page || 'style') !== wanted.page) return false;
    if (wanted.page === 'style') return true;
    return ['button', 'group', 'link'].every((k) => wanted[k] === -1 || (found[k] ?? -1) === wanted[k]);
}

describe('lint names what the checkers find', () => {
    let browser;
    before(async () => { browser = await launchBrowser(); });
    after(async () => { await browser?.close(); });

    for (const [name, mutate] of designs) {
        it(`before they do: ${name}`, async () => {
            const slug = name.replace(/\W+/g, '-');
            const project = makeProject(`audit-${slug}`, mutate);
            const findings = lintFindings(project);
            const dir = publish(`audit-${slug}`, project);
            const file = path.join(dir, 'index.html');
            const lines = fs.readFileSync(file, 'utf8').split(/\r\n/);

            const theirs = [];
            let nu;
            try {
                nu = execFileSync('java', ['-jar', vnuJar, '--errors-only', '--format', 'json', file],
                    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
            } catch (e) {
                nu = e.stderr || e.stdout;
            }
            for (const m of JSON.parse(nu || '{"messages":[]}').messages) {
                // An element left open is noticed where it ends, later in the page.
                theirs.push({ by: `Nu: ${m.message}`, kind: 'markup', orEarlier: true,
                    place: atButton(placeOfLine(lines, m.lastLine)) });
            }
            const site = await serve(dir);
            for (const width of [1024, 400]) {
                const { page, context } = await openPage(browser, site, width);
                await page.addScriptTag({ path: axeScript });
                const found = await page.evaluate(async ({ id, placeSource }) => {
                    const placeOf = new Function(`return (${placeSource})`)();
                    const bar = document.getElementById(id);
                    // axe looks only at what is shown: every panel open, and the folded menu.
                    bar.querySelectorAll('.navbar-nav > .dropdown').forEach((li) => li.classList.add('open'));
                    bar.querySelector('.collapse')?.classList.add('in');
                    const result = await window.axe.run(document, { resultTypes: ['violations'] });
                    return result.violations.flatMap((v) => v.nodes.map((n) => {
                        const el = document.querySelector(n.target.join(' '));
                        return { rule: v.id, inBar: !!(el && bar.contains(el)), place: el ? placeOf(el) : null };
                    }));
                }, { id: ID, placeSource: placeOfElement.toString() });
                for (const f of found) {
                    assert.ok(f.inBar, `axe at ${width} px outside the bar: ${f.rule}`);
                    const kind = {
                        'color-contrast': 'contrast', 'link-name': 'name', 'button-name': 'name',
                        list: 'markup', listitem: 'markup', blink: 'markup', marquee: 'markup',
                    }[f.rule];
                    assert.ok(kind, `axe rule ${f.rule} at ${width} px has no audit kind`);
                    // Colours are set on the Style page, whichever element shows them.
                    theirs.push({ by: `axe ${f.rule} at ${width} px`, kind,
                        place: kind === 'contrast' ? { page: 'style' } : atButton(f.place) });
                }
                await context.close();
            }
            await site.close();

            for (const t of theirs) {
                const named = findings.some((f) => f.kind === t.kind &&
                    (samePlace(f.place || {}, t.place) || (t.orEarlier && comesBefore(f.place || {}, t.place))));
                assert.ok(named, `${t.by} at ${JSON.stringify(t.place)}; lint said:\n` +
                    findings.map((f) => `${f.kind} ${JSON.stringify(f.place)} ${f.message}`).join('\n'));
            }
            if (name === 'clean') {
                assert.deepEqual(findings, []);
                assert.deepEqual(theirs, []);
            } else {
                assert.ok(theirs.length > 0, 'the row shows a fault the checkers find');
            }
        });
    }
});
