// A site whose pages link the bar's style sheet, written once, looks as the
// same site with the sheet inside every page: in both engines, at a desktop
// and a phone width, from the top folder and from two folders down, every
// element of the bar (and its ::before and ::after) computes the same style,
// its panel open and closed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, makeProject, outRoot, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const SITE = `<site>
  <page name="Home" url="index.html"/>
  <folder name="Breads"><page name="Rye" url="breads/rye.html">
    <folder name="Sourdough"><page name="Starter" url="breads/sourdough/starter.html"/></folder>
  </page></folder>
</site>`;

// Every element of the bar with every property its computed style lists.
function barStyles(id) {
    const styleOf = (el, pseudo) => {
        const style = getComputedStyle(el, pseudo);
        const values = {};
        for (let i = 0; i < style.length; ++i) {
            values[style[i]] = style.getPropertyValue(style[i]);
        }
        return values;
    };
    const root = document.getElementById(id);
    return [root, ...root.querySelectorAll('*')].map((el, n) => ({
        element: `${n}:${el.tagName.toLowerCase()}.${[...el.classList].join('.')}`,
        style: styleOf(el, null),
        before: styleOf(el, '::before'),
        after: styleOf(el, '::after'),
    }));
}

function linkedSheets() {
    return [...document.styleSheets].map((s) => s.href && new URL(s.href).pathname).filter(Boolean);
}

for (const engine of engines) {
    describe(`the shared style sheet in ${engine.name}`, () => {
        let browser, linked, inline, linkedOut;
        before(async () => {
            const dir = path.join(outRoot, 'sites-input');
            fs.mkdirSync(dir, { recursive: true });
            fs.writeFileSync(path.join(dir, 'sheet.xml'), SITE);
            const project = makeProject(`sheet-${engine.name}`, (json) => {
                json.m_aButtons[0].m_strIcon = 'home';
            });
            const site = ['--site', path.join(dir, 'sheet.xml'), '--breakpoints', '768,480'];
            linkedOut = publish(`sheet-linked-${engine.name}`, project, site);
            linked = await serve(linkedOut);
            inline = await serve(publish(`sheet-inline-${engine.name}`, project, [...site, '--inline-css']));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await linked?.close();
            await inline?.close();
        });

        for (const width of [1200, 375]) {
            for (const file of ['index.html', 'breads/sourdough/starter.html']) {
                it(`${file} at ${width} px computes the styles of the inline sheet`, async () => {
                    assert.ok(fs.existsSync(path.join(linkedOut, `${ID}.css`)));
                    const looks = async (site) => {
                        const view = await browser.open(site, width, file);
                        const sheets = await view.evaluate(linkedSheets);
                        await new Promise((r) => setTimeout(r, 300));
                        const closed = await view.evaluate(barStyles, ID);
                        const toggle = `#${ID} .navbar-toggle`;
                        if (width < 768) {
                            await view.click(toggle);
                            await view.settle();
                        }
                        await view.click(`#${ID} .navbar-nav > li.dropdown > a`);
                        // Past the colours' transitions under the pointer.
                        await new Promise((r) => setTimeout(r, 800));
                        const open = await view.evaluate(barStyles, ID);
                        assert.deepEqual(view.problems, []);
                        await view.close();
                        return { sheets, closed, open };
                    };
                    const fromLink = await looks(linked);
                    const fromInline = await looks(inline);
                    assert.ok(fromLink.sheets.includes(`/${ID}.css`), `${ID}.css not loaded: ${fromLink.sheets}`);
                    assert.ok(!fromInline.sheets.includes(`/${ID}.css`));
                    assert.ok(fromLink.closed.length > 20, 'the bar has its elements');
                    assert.deepEqual(fromLink.closed, fromInline.closed);
                    assert.deepEqual(fromLink.open, fromInline.open);
                });
            }
        }
    });
}
