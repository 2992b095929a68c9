// The two browser engines the keyboard and site tests run in: the machine's Chromium
// through playwright-core and its Firefox ESR through puppeteer-core over
// WebDriver BiDi. Neither downloads a browser of its own. Each engine opens a
// page at a viewport width and answers the same small set of calls.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';
import { findOnPath, launchBrowser, openPage } from './harness.mjs';

// A Chromium page that follows the links it is given, for walking a site;
// requests leaving the loopback server are still refused.
async function openFollowingLinks(browser, site, width) {
    const context = await browser.newContext({ viewport: { width, height: 768 } });
    await context.route('**/*', (route) =>
        route.request().url().startsWith(site.origin + '/') ? route.continue() : route.abort());
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('response', (r) => {
        if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`);
    });
    await page.goto(`${site.origin}/index.html`, { waitUntil: 'load' });
    return { page, context, problems };
}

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

export const engines = [
    {
        name: 'chromium',
        async launch() {
            const browser = await launchBrowser();
            return {
                async open(site, width, file = 'index.html', { followLinks = false } = {}) {
                    const { page, context, problems } = followLinks
                        ? await openFollowingLinks(browser, site, width)
                        : await openPage(browser, site, width);
                    if (file !== 'index.html') await page.goto(`${site.origin}/${file}`);
                    return {
                        problems,
                        press: (key) => pressWith(page.keyboard, key),
                        evaluate: (fn, arg) => page.evaluate(fn, arg),
                        addScript: (file) => page.addScriptTag({ path: file }),
                        click: (selector) => page.click(selector),
                        clickAndLoad: (selector) => Promise.all([
                            page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]),
                        screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
                        close: () => context.close(),
                    };
                },
                close: () => browser.close(),
            };
        },
    },
    {
        name: 'firefox',
        async launch() {
            const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arbelon-firefox-'));
            const browser = await puppeteer.launch({
                browser: 'firefox',
                executablePath: findOnPath(['firefox-esr', 'firefox'], process.env.ARBELON_FIREFOX),
                headless: true,
                userDataDir: profile,
                // No connection leaves the machine: no updates, no telemetry.
                extraPrefsFirefox: {
                    'app.update.enabled': false,
                    'browser.safebrowsing.malware.enabled': false,
                    'browser.safebrowsing.phishing.enabled': false,
                    'datareporting.policy.dataSubmissionEnabled': false,
                    'network.captive-portal-service.enabled': false,
                    'network.connectivity-service.enabled': false,
                    'toolkit.telemetry.enabled': false,
                },
            });
            return {
                async open(site, width, file = 'index.html') {
                    const page = await browser.newPage();
                    const problems = [];
                    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
                    // Firefox asks every site for its icon; the pages name none.
                    page.on('response', (r) => {
                        if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) {
                            problems.push(`HTTP ${r.status()} for ${r.url()}`);
                        }
                    });
                    await page.setViewport({ width, height: 768 });
                    await page.goto(`${site.origin}/${file}`, { waitUntil: 'load' });
                    return {
                        problems,
                        press: (key) => pressWith(page.keyboard, key, { Space: ' ' }),
                        evaluate: (fn, arg) => page.evaluate(fn, arg),
                        addScript: (file) => page.addScriptTag({ path: file }),
                        click: (selector) => page.click(selector),
                        clickAndLoad: (selector) => Promise.all([
                            page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]),
                        screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
                        close: () => page.close(),
                    };
                },
                async close() {
                    await browser.close();
                    fs.rmSync(profile, { recursive: true, force: true });
                },
            };
        },
    },
];
