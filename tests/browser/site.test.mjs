// A whole site, three levels deep, published with the bar on every page and
// walked by clicking through the bar in both engines, at a desktop and at a
// phone width: each click lands on the page it names, the panel and the
// folded menu work on every page, and the page's own button shows the
// active colours with its link marked aria-current="page".
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { ID, makeProject, outRoot, publish, serve } from './harness.mjs';
import { engines } from './engines.mjs';

const SITE = `<site>
  <page name="Home" url="index.html"/>
  <folder name="Breads">
    <page name="Rye" url="breads/rye.html">
      <folder name="Sourdough"><page name="Starter" url="breads/sourdough/starter.html"><bookmark name="feeding"/></page></folder>
    </page>
  </folder>
  <page name="About" url="about.html"/>
</site>`;

function link(text, url) {
    return { m_strText: text, m_strURL: url, m_strTarget: '', m_strIcon: '', m_bActive: 0, m_aItems: [] };
}

// HOME and ABOUT link straight to their pages; BREADS opens a panel of two,
// the second a bookmark of its page; RYE, last, leads to a page BREADS leads
// to first, so it is never the active one.
function siteBar(json) {
    const template = json.m_aButtons[0];
    const button = (text, links) => ({
        ...template, m_strText: text,
        m_aItems: [{ ...template.m_aItems[0], m_aItems: links }],
    });
    json.m_aButtons = [
        button('HOME', [link('Home', 'index.html')]),
        button('BREADS', [link('Rye', 'breads/rye.html'), link('Starter', 'breads/sourdough/starter.html#feeding')]),
        button('ABOUT', [link('About', 'about.html')]),
        button('RYE', [link('Rye', 'breads/rye.html')]),
    ];
}

// The page as the bar shows it: where the browser is, which buttons are
// active, which links say they are the current page, and the active colour.
function where(view) {
    return view.evaluate(() => {
        const actives = [...document.querySelectorAll('.navbar-nav > li.active > a')];
        const active = actives[0];
        const current = [...document.querySelectorAll('a[aria-current="page"]')];
        return {
            path: location.pathname,
            active: actives.map((a) => a.textContent.trim()),
            current: current.map((a) => a.textContent.trim()),
            activeBackground: active ? getComputedStyle(active).backgroundColor : null,
        };
    });
}

const activeBackground = 'rgb(49, 100, 151)';  // the default m_crBackgroundActive, #316497

for (const engine of engines) {
    describe(`a published site in ${engine.name}`, () => {
        let browser, site;
        before(async () => {
            const dir = path.join(outRoot, 'sites-input');
            fs.mkdirSync(dir, { recursive: true });
            fs.writeFileSync(path.join(dir, 'site.xml'), SITE);
            const project = makeProject(`site-${engine.name}`, siteBar);
            site = await serve(publish(`site-${engine.name}`, project, ['--site', path.join(dir, 'site.xml')]));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
        });

        for (const width of [1200, 375]) {
            it(`is walked page to page through the bar at ${width} px`, async () => {
                const view = await browser.open(site, width, 'index.html', { followLinks: true });
                const nav = `#${ID} .navbar-nav`;
                // At a phone width every click starts by opening the folded menu.
                const unfold = async () => {
                    if (width >= 768) return;
                    await view.click(`#${ID} .navbar-toggle`);
                    await new Promise((r) => setTimeout(r, 450));
                };
                const openBreads = async () => {
                    await unfold();
                    await view.click(`${nav} > li.dropdown > a`);
                    const open = await view.evaluate((sel) =>
                        document.querySelector(sel).parentElement.classList.contains('open'), `${nav} > li.dropdown > a`);
                    assert.equal(open, true, 'the BREADS panel opens');
                };
                const visits = [
                    [async () => { await openBreads(); await view.clickAndLoad(`${nav} a[href$="rye.html"]`); },
                        { path: '/breads/rye.html', active: ['BREADS'], current: ['Rye'] }],
                    [async () => { await openBreads(); await view.clickAndLoad(`${nav} a[href$="starter.html#feeding"]`); },
                        { path: '/breads/sourdough/starter.html', active: ['BREADS'], current: ['Starter'] }],
                    [async () => { await unfold(); await view.clickAndLoad(`${nav} > li > a[href$="about.html"]`); },
                        { path: '/about.html', active: ['ABOUT'], current: ['ABOUT'] }],
                    [async () => { await unfold(); await view.clickAndLoad(`${nav} > li > a[href$="rye.html"]`); },
                        { path: '/breads/rye.html', active: ['BREADS'], current: ['Rye'] }],
                    [async () => { await unfold(); await view.clickAndLoad(`${nav} > li > a[href$="index.html"]`); },
                        { path: '/index.html', active: ['HOME'], current: ['HOME'] }],
                ];
                assert.deepEqual((await where(view)).current, ['HOME']);
                for (const [visit, expected] of visits) {
                    await visit();
                    const got = await where(view);
                    assert.equal(got.path, expected.path);
                    assert.deepEqual(got.active, expected.active, `active buttons on ${got.path}`);
                    assert.deepEqual(got.current, expected.current, `aria-current on ${got.path}`);
                    if (width >= 768) assert.equal(got.activeBackground, activeBackground);
                }
                await view.screenshot(path.join(outRoot, 'screenshots', `site-${engine.name}-${width}.png`));
                assert.deepEqual(view.problems, []);
                await view.close();
            });
        }
    });
}

// Urls with entities, as the site file writes them and the link dialog stores
// them: the pages are written as the files a browser asks for ("r&d.html",
// "café.html"), and each link of the bar lands on its page.
const ENTITY_SITE = `<site>
  <page name="Home" url="index.html" current_page="true"/>
  <page name="R&amp;D" url="r&amp;d.html"/>
  <page name="Caf&#233;" url="caf&#233;.html"/>
</site>`;

function entityBar(json) {
    const template = json.m_aButtons[0];
    const button = (text, url) => ({
        ...template, m_strText: text,
        m_aItems: [{ ...template.m_aItems[0], m_aItems: [link(text, url)] }],
    });
    json.m_aButtons = [
        button('HOME', 'index.html'), button('R&D', 'r&amp;d.html'), button('CAFE', 'caf&#233;.html'),
    ];
}

for (const engine of engines) {
    describe(`a site whose urls hold entities in ${engine.name}`, () => {
        let browser, site, out;
        before(async () => {
            const dir = path.join(outRoot, 'sites-input');
            fs.mkdirSync(dir, { recursive: true });
            fs.writeFileSync(path.join(dir, 'entities.xml'), ENTITY_SITE);
            const project = makeProject(`entities-${engine.name}`, entityBar);
            out = publish(`entities-${engine.name}`, project, ['--site', path.join(dir, 'entities.xml')]);
            site = await serve(out);
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
        });

        it('writes each page as its file and every link of the bar lands on it', async () => {
            assert.deepEqual(fs.readdirSync(out).filter((f) => f.endsWith('.html')).sort(),
                ['café.html', 'index.html', 'r&d.html']);
            const view = await browser.open(site, 1200, 'index.html', { followLinks: true });
            const nav = `#${ID} .navbar-nav`;
            for (const [href, expected] of [
                ['r&d.html', { path: '/r&d.html', active: ['R&D'], current: ['R&D'] }],
                ['café.html', { path: '/caf%C3%A9.html', active: ['CAFE'], current: ['CAFE'] }],
                ['index.html', { path: '/index.html', active: ['HOME'], current: ['HOME'] }],
            ]) {
                await view.clickAndLoad(`${nav} > li > a[href="${href}"]`);
                const got = await where(view);
                assert.equal(got.path, expected.path);
                assert.deepEqual(got.active, expected.active, `active buttons on ${got.path}`);
                assert.deepEqual(got.current, expected.current, `aria-current on ${got.path}`);
            }
            assert.deepEqual(view.problems, []);
            await view.close();
        });
    });
}
