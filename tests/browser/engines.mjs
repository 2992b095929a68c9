// The two browser engines the keyboard and site tests run in: the machine's Chromium
// through playwright-core and its Firefox ESR through puppeteer-core over
// WebDriver BiDi. Neither downloads a browser of its own. Each engine opens a
// page at a viewport width and answers the same small set of calls.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { findChromium, findOnPath, launchBrowser, openPage, recordFollowedLinks } from './harness.mjs';

// Playwright and puppeteer name a few keys and chords differently: chords
// are pressed key by key, and `names` maps the test's names to the engine's.
async function pressWith(keyboard, key, names = {}) {
    const parts = key.split('+');
    const last = names[parts.at(-1)] ?? parts.at(-1);
    parts.pop();
    for (const modifier of parts) await keyboard.down(modifier);
    await keyboard.press(last);
    for (const modifier of parts.reverse()) await keyboard.up(modifier);
}

// The calls a test makes on a page; playwright's and puppeteer's pages
// answer them alike. `countByRole(role, name)` asks the browser's own
// accessibility tree how many nodes have that role and accessible name.
function viewOf(page, problems, close, keyNames = {}, countByRole = null) {
    return {
        countByRole,
        problems,
        close,
        press: (key) => pressWith(page.keyboard, key, keyNames),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        addScript: (file) => page.addScriptTag({ path: file }),
        click: (selector) => page.click(selector),
        // Real input at a point of the viewport: a mouse press and release,
        // or a finger's touch and lift.
        mouseAt: ({ x, y }) => page.mouse.click(x, y),
        tapAt: ({ x, y }) => page.touchscreen.tap(x, y),
        // The mouse button held down at a point, and let go.
        mouseDownAt: async ({ x, y }) => { await page.mouse.move(x, y); await page.mouse.down(); },
        mouseUp: () => page.mouse.up(),
        // Resolves once no element is in Bootstrap's collapse animation (350 ms).
        settle: () => page.evaluate(() => new Promise((resolve) => {
            const wait = () => setTimeout(document.querySelector('.collapsing') ? wait : resolve, 50);
            wait();
        })),
        // The centre of the first element matching `selector`, scrolled into view.
        pointAt: (selector) => page.evaluate((s) => {
            const el = document.querySelector(s);
            el.scrollIntoView({ block: 'nearest' });
            const r = el.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        }, selector),
        clickAndLoad: (selector) => Promise.all([
            page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]),
        // The whole page, or the part of the viewport `clip` names ({x, y, width, height}).
        screenshot: (file, clip) => page.screenshot(clip ? { path: file, clip } : { path: file, fullPage: true }),
    };
}

// A page of `site` in a zoomed browser (launchZoomed below).
async function openZoomed(page, site, file, close) {
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.goto(`${site.origin}/${file}`, { waitUntil: 'load' });
    return viewOf(page, problems, close);
}

const firefoxPrefs = {
    'app.update.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'toolkit.telemetry.enabled': false,
};

async function launchFirefox(extra = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arbelon-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: findOnPath(['firefox-esr', 'firefox'], process.env.ARBELON_FIREFOX),
        headless: true,
        userDataDir: profile,
        // No connection leaves the machine: no updates, no telemetry.
        extraPrefsFirefox: { ...firefoxPrefs, ...extra.prefs },
        ...(extra.env ? { env: { ...process.env, ...extra.env }, defaultViewport: null } : {}),
    });
    return {
        browser,
        async close() {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Each engine's launchZoomed(factor, deviceWidth) lays pages out `factor`
// times larger in a window `deviceWidth` device pixels wide, so that they are
// deviceWidth / factor CSS pixels wide: a fractional width where the factor
// does not divide it, as at a browser's zoom.
export const engines = [
    {
        name: 'chromium',
        // Chromium's own page zoom, set as the profile's default zoom level
        // (a power of 1.2), over a viewport of the window's width.
        async launchZoomed(factor, deviceWidth) {
            const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arbelon-chromium-'));
            fs.mkdirSync(path.join(profile, 'Default'));
            fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify({
                partition: { default_zoom_level: { x: Math.log(factor) / Math.log(1.2) } },
            }));
            const context = await chromium.launchPersistentContext(profile, {
                executablePath: findChromium(),
                headless: true,
                viewport: { width: deviceWidth, height: 768 },
                args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                    '--disable-component-update', '--disable-sync'],
            });
            return {
                async open(site, file = 'index.html') {
                    const page = await context.newPage();
                    return openZoomed(page, site, file, () => page.close());
                },
                async close() {
                    await context.close();
                    fs.rmSync(profile, { recursive: true, force: true });
                },
            };
        },
        async launch() {
            const browser = await launchBrowser();
            return {
                async open(site, width, file = 'index.html', { followLinks = false, touch = false } = {}) {
                    const { page, context, problems } =
                        await openPage(browser, site, width, 768, { followLinks, touch });
                    if (file !== 'index.html') await page.goto(`${site.origin}/${file}`);
                    // Chromium's tree through the DevTools protocol.
                    const countByRole = async (role, name) => {
                        const cdp = await context.newCDPSession(page);
                        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
                        await cdp.detach();
                        return nodes.filter((n) => !n.ignored && n.role?.value === role && n.name?.value === name).length;
                    };
                    return viewOf(page, problems, () => context.close(), {}, countByRole);
                },
                close: () => browser.close(),
            };
        },
    },
    {
        name: 'firefox',
        // Firefox at that device pixel ratio, in a headless window of that
        // many device pixels.
        async launchZoomed(factor, deviceWidth) {
            const firefox = await launchFirefox({
                prefs: { 'layout.css.devPixelsPerPx': String(factor) },
                env: { MOZ_HEADLESS_WIDTH: String(deviceWidth), MOZ_HEADLESS_HEIGHT: '768' },
            });
            return {
                async open(site, file = 'index.html') {
                    const page = await firefox.browser.newPage();
                    return openZoomed(page, site, file, () => page.close());
                },
                close: () => firefox.close(),
            };
        },
        async launch() {
            const { browser, close } = await launchFirefox();
            return {
                async open(site, width, file = 'index.html', { followLinks = false, touch = false } = {}) {
                    const page = await browser.newPage();
                    if (!followLinks) await page.evaluateOnNewDocument(recordFollowedLinks);
                    const problems = [];
                    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
                    // Firefox asks every site for its icon; the pages name none.
                    page.on('response', (r) => {
                        if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) {
                            problems.push(`HTTP ${r.status()} for ${r.url()}`);
                        }
                    });
                    await page.setViewport({ width, height: 768, hasTouch: touch });
                    await page.goto(`${site.origin}/${file}`, { waitUntil: 'load' });
                    // Firefox's tree through WebDriver BiDi's accessibility locator.
                    const countByRole = async (role, name) =>
                        (await page.$$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`)).length;
                    return viewOf(page, problems, () => page.close(), { Space: ' ' }, countByRole);
                },
                close,
            };
        },
    },
];
