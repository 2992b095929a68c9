// Texts a designer may type that the page must carry intact: characters
// outside the basic plane in captions, a lone surrogate, and double quotes in
// every attribute the bar fills from a setting.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { ID, launchBrowser, makeProject, nodeModules, openPage, publish, screenshot, serve } from './harness.mjs';

const vnuJar = path.join(nodeModules, 'vnu-jar/build/dist/vnu.jar');

const TITLE = 'Say "hi"';
const SMILE = 'Smile \u{1F600}';
const BOLD = '\u{1D401}old';
const EXT_B = '\u{20BB7}\u{20000}';
const LONE = 'Lone \ud83d end';
const ADDRESS = 'page.html?q="x"&y=1';
const TARGET = 'win"2';
const ICON = 'star"';
const DIRECT = 'direct.html?a="1"&b=2';
const HEADER = 'Our "best" work';
const LINK_TEXT = 'Quote "x"';

function record(text, url, items = [], extra = {}) {
    return { m_strText: text, m_strURL: url, m_strTarget: '', m_strIcon: '', m_bActive: 0, m_aItems: items, ...extra };
}

const nav = `#${ID} .navbar-nav`;

describe('typed characters and quotes in the published page', () => {
    let browser, site, dir;
    before(async () => {
        const project = makeProject('encoding', (json) => {
            json.m_strMobileTitle = TITLE;
            json.m_aButtons = [
                record(SMILE, '0', [
                    record(HEADER, 'PARENT', [
                        record(LINK_TEXT, ADDRESS, [], { m_strTarget: TARGET, m_strIcon: ICON }),
                        record('Plain', 'plain.html'),
                    ]),
                ]),
                record(BOLD, '0', [
                    record('', 'PARENT', [record('only', DIRECT, [], { m_strTarget: '"t"' })]),
                ]),
                record(EXT_B, '0'),
                record(LONE, '0'),
            ];
        });
        dir = publish('encoding', project);
        site = await serve(dir);
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    it('leaves the Nu Html Checker no attribute or character-reference error', () => {
        let output;
        try {
            output = execFileSync('java', ['-jar', vnuJar, '--format', 'json', '--stdout',
                path.join(dir, 'index.html')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
        } catch (e) {
            // vnu exits non-zero when it reports errors.
            output = e.stdout;
        }
        const messages = JSON.parse(output).messages.filter((m) => m.type !== 'info');
        // An address holding a quote is not a valid URL, and vnu says so; the
        // value it quotes must then be the whole address, not a piece of it.
        const badAddress = (m) => /^Bad value .* for attribute “href” on element “a”: /.test(m.message);
        const quoted = messages.filter(badAddress).map((m) => m.message.match(/^Bad value “(.*)” for attribute/)[1]);
        for (const value of quoted) assert.ok([ADDRESS, DIRECT].includes(value), `href cut short: ${value}`);
        const rest = messages.filter((m) => !badAddress(m));
        assert.deepEqual(rest, [], JSON.stringify(rest, null, 2));
    });

    it('shows each character of a caption as one character', async () => {
        const { page, problems } = await openPage(browser, site, 1024);
        await screenshot(page, 'encoding-captions');
        const captions = await page.$$eval(`${nav} > li > a`, (els) => els.map((a) => a.textContent.trim()));
        assert.deepEqual(captions, [SMILE, BOLD, EXT_B, 'Lone \ufffd end']);
        assert.equal(Array.from(captions[0]).length, 7, 'the emoji is not one character');
        assert.ok(!captions[0].includes('\ufffd'), 'the emoji became replacement marks');
        assert.deepEqual(problems, []);
    });

    it('keeps each typed quote inside its attribute', async () => {
        const { page } = await openPage(browser, site, 1024);
        const toggle = await page.$eval(`#${ID} .navbar-toggle`, (b) => ({
            names: b.getAttributeNames(), title: b.getAttribute('title'), label: b.getAttribute('aria-label'),
        }));
        // aria-expanded and aria-controls are added by the keyboard script, which
        // keeps them with the folded menu.
        assert.deepEqual(toggle, {
            names: ['type', 'title', 'aria-label', 'class', 'data-toggle', 'data-target', 'aria-expanded',
                    'aria-controls'],
            title: TITLE, label: TITLE,
        });
        assert.equal((await page.locator(`#${ID}-navbar-text`).textContent()).trim(), TITLE);

        const links = await page.$$eval(`${nav} a[href]:not([href="#"])`, (els) => els.map((a) => ({
            names: a.getAttributeNames(), href: a.getAttribute('href'), target: a.getAttribute('target'),
            icon: a.querySelector('i') ? Array.from(a.querySelector('i').classList) : null,
            text: a.textContent.replace(/\u00a0/g, ''),
        })));
        assert.deepEqual(links, [
            { names: ['href', 'target'], href: ADDRESS, target: TARGET, icon: ['fa', `fa-${ICON}`, 'menu-icon'], text: LINK_TEXT },
            { names: ['href'], href: 'plain.html', target: null, icon: null, text: 'Plain' },
            { names: ['href', 'target'], href: DIRECT, target: '"t"', icon: null, text: BOLD },
        ]);
        const header = await page.$eval(`${nav} .dropdown-header`, (h) => h.textContent.replace(/\u00a0/g, ' '));
        assert.equal(header, HEADER);
    });
});
