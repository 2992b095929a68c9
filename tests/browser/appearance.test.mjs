// The six appearances at 1024 px, and Font Awesome icons.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ID, boxes, firstOverlap, launchBrowser, makeProject, openPage, publish, screenshot, serve } from './harness.mjs';

const WIDTH = 1024;
const nav = `#${ID} .navbar-nav`;
const about = `${nav} > li:nth-child(1)`;
const appearances = ['default', 'pills', 'pills-justified', 'pills-stacked', 'tabs', 'tabs-justified'];

function describeOverlap(items, pair) {
    const [a, b] = pair.map((i) => items[i]);
    return `"${a.text}" ${JSON.stringify(a)} overlaps "${b.text}" ${JSON.stringify(b)}`;
}

describe('appearances at 1024 px', () => {
    let browser;
    before(async () => {
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
    });

    appearances.forEach((name, appearance) => {
        it(`${appearance} (${name}) lays out buttons and panel without overlap`, async () => {
            const project = makeProject(`appearance-${appearance}`, (json) => {
                json.m_nAppearance = appearance;
            });
            const site = await serve(publish(`appearance-${appearance}`, project));
            try {
                const { page, problems } = await openPage(browser, site, WIDTH);
                await screenshot(page, `appearance-${appearance}-${name}`);
                const buttons = await boxes(page, `${nav} > li > a`);
                assert.deepEqual(buttons.map((b) => b.text), ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA']);
                for (const b of buttons) {
                    assert.ok(b.width > 0 && b.height > 0, `${b.text} has no size`);
                    assert.ok(b.x >= 0 && b.x + b.width <= WIDTH + 0.5, `${b.text} leaves the viewport`);
                }
                const pair = firstOverlap(buttons);
                assert.equal(pair, null, pair && describeOverlap(buttons, pair));
                // Captions fit inside their buttons.
                const clipped = await page.$$eval(`${nav} > li > a`, (els) =>
                    els.filter((a) => a.scrollWidth > a.clientWidth + 1).map((a) => a.textContent.trim()));
                assert.deepEqual(clipped, [], 'captions cut off');

                await page.locator(`${about} > a`).click();
                assert.equal(await page.locator(`${about} > .dropdown-megamenu`).isVisible(), true, 'panel did not open');
                await screenshot(page, `appearance-${appearance}-${name}-open`);
                const aboutBox = await page.locator(`${about} > a`).boundingBox();
                const panelBox = await page.locator(`${about} > .dropdown-megamenu`).boundingBox();
                assert.ok(panelBox.y >= aboutBox.y + aboutBox.height - 1, 'panel covers the ABOUT button');
                const items = await boxes(page,
                    `${about} .dropdown-megamenu li.dropdown-header, ${about} .dropdown-megamenu li > a`);
                assert.equal(items.length, 20);
                const itemPair = firstOverlap(items);
                assert.equal(itemPair, null, itemPair && describeOverlap(items, itemPair));
                assert.deepEqual(problems, []);
            } finally {
                await site.close();
            }
        });
    });
});

describe('icons', () => {
    let browser, site;
    before(async () => {
        const project = makeProject('icons', (json) => {
            json.m_aButtons[0].m_strIcon = 'home';
        });
        site = await serve(publish('icons', project));
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    it('a button with the icon "home" shows the Font Awesome glyph from the published web font', async () => {
        const { page, problems } = await openPage(browser, site, WIDTH);
        const fontResponses = [];
        page.on('response', (r) => {
            if (/fontawesome-webfont\.(woff2|woff|ttf)/.test(r.url())) fontResponses.push(r.status());
        });
        await page.reload({ waitUntil: 'load' });
        await page.evaluate(() => document.fonts.ready);
        await screenshot(page, 'icon-home');

        const icon = page.locator(`${about} > a > i.fa.fa-home.menu-icon`);
        assert.equal(await icon.count(), 1, 'no icon element in the ABOUT button');
        assert.equal(await icon.isVisible(), true, 'icon hidden');
        const info = await icon.evaluate((el) => {
            const cs = getComputedStyle(el);
            const probe = document.createElement('span');
            probe.style.cssText = `font-family:${cs.fontFamily};font-size:100px;position:absolute;white-space:nowrap`;
            probe.textContent = '\uf015';
            document.body.appendChild(probe);
            const glyphWidth = probe.getBoundingClientRect().width;
            probe.remove();
            const faces = [...document.fonts].filter((f) => f.family.replace(/["']/g, '') === 'FontAwesome');
            return {
                fontFamily: cs.fontFamily,
                before: getComputedStyle(el, '::before').content,
                boxWidth: el.getBoundingClientRect().width,
                glyphWidth,
                faces: faces.map((f) => f.status),
            };
        });
        assert.match(info.fontFamily, /FontAwesome/);
        assert.equal(info.before, '"\uf015"');
        assert.ok(info.boxWidth > 0, 'icon box has no width');
        assert.ok(info.faces.includes('loaded'), `FontAwesome web font not loaded (faces: ${info.faces})`);
        assert.ok(fontResponses.includes(200), 'no font file was served');
        // fa-home advances 1664 of 1792 font units.
        assert.ok(Math.abs(info.glyphWidth - 100 * 1664 / 1792) < 1.5, `glyph width ${info.glyphWidth}`);
        assert.deepEqual(problems, []);
    });
});
