// Shared pieces of the browser tests: publishing sites with the host program,
// serving them on loopback, and driving the machine's Chromium through
// playwright-core (which never downloads a browser of its own).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');
export const outRoot = path.resolve(
    process.env.ARBELON_BROWSER_OUT || path.join(repoRoot, 'build/tests/browser'));
export const pagewright = process.env.PAGEWRIGHT || path.join(repoRoot, 'build/bin/pagewright');
export const nodeModules = path.join(repoRoot, 'node_modules');

// The identifier the host substitutes for "$ID$" when none is given.
export const ID = 'arbelon1';

export function runPagewright(args) {
    try {
        return execFileSync(pagewright, args, {
            encoding: 'utf8',
            env: { ...process.env, QT_QPA_PLATFORM: process.env.QT_QPA_PLATFORM || 'offscreen' },
            stdio: ['ignore', 'pipe', 'pipe'],
        });
    } catch (e) {
        throw new Error(`pagewright ${args.join(' ')} failed (status ${e.status}): ${e.stderr || e.message}`);
    }
}

export function workDir(...parts) {
    const dir = path.join(outRoot, ...parts);
    fs.mkdirSync(dir, { recursive: true });
    return dir;
}

// The embedded default object as JSON, changed by `mutate`, stored as a project
// block through `load-json`. Returns the project file's path.
export function makeProject(name, mutate) {
    const json = JSON.parse(runPagewright(['dump']));
    mutate(json);
    const dir = workDir('projects');
    const jsonFile = path.join(dir, `${name}.json`);
    const projectFile = path.join(dir, `${name}.pwx`);
    fs.writeFileSync(jsonFile, JSON.stringify(json, null, 2));
    runPagewright(['load-json', jsonFile, '-o', projectFile]);
    return projectFile;
}

// Publishes PROJECT (the embedded default when null) into a fresh folder of the
// build tree and returns that folder.
export function publish(name, project = null, extraArgs = []) {
    const dir = path.join(outRoot, 'sites', name);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    runPagewright(['publish', ...(project ? [project] : []), '-o', dir, ...extraArgs]);
    if (!fs.existsSync(path.join(dir, 'index.html'))) {
        throw new Error(`pagewright publish wrote no index.html into ${dir}`);
    }
    return dir;
}

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.eot': 'application/vnd.ms-fontobject',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.pdf': 'application/pdf',
};

// A static file server for one folder on 127.0.0.1, on a free port unless one is given.
export async function serve(root, port = 0) {
    root = path.resolve(root);
    const server = http.createServer((req, res) => {
        let rel;
        try {
            rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        let file = path.join(root, rel);
        if (file !== root && !file.startsWith(root + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
                return;
            }
            const type = contentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
            res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(data);
        });
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    return {
        origin,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// The first of `names` found on PATH, unless `setting` names the program.
export function findOnPath(names, setting) {
    if (setting) return setting;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of names) {
            const candidate = path.join(dir || '.', name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {
                // keep looking
            }
        }
    }
    throw new Error(`${names[0]} not found on PATH (install Debian's package or set the variable)`);
}

export function findChromium() {
    return findOnPath(['chromium', 'chromium-browser'], process.env.ARBELON_CHROMIUM);
}

// Chromium headless with the machine's network left alone: no background
// connections, no updates, no sync. playwright-core adds --no-sandbox itself.
export function launchBrowser() {
    return chromium.launch({
        executablePath: findChromium(),
        headless: true,
        args: [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ],
    });
}

// Run in a page before its own scripts: clicks on links that would leave the
// page are recorded in window.__followedLinks instead of being followed.
export function recordFollowedLinks() {
    window.__followedLinks = [];
    window.addEventListener('click', (e) => {
        const a = e.target instanceof Element ? e.target.closest('a[href]') : null;
        if (a && !a.getAttribute('href').startsWith('#')) {
            e.preventDefault();
            window.__followedLinks.push(a.getAttribute('href'));
        }
    }, true);
}

// A page of `site` at the given viewport width. Requests leaving the loopback
// server are refused, and clicks on links that would leave the page are
// recorded in window.__followedLinks instead of being followed, so the page
// stays put while its own handlers still see the click; with `followLinks`
// they are followed, for walking a site. With `touch` the page has a touch
// screen, for taps.
export async function openPage(browser, site, width, height = 768, { followLinks = false, touch = false } = {}) {
    const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch });
    await context.route('**/*', (route) =>
        route.request().url().startsWith(site.origin + '/') ? route.continue() : route.abort());
    // Fail fast: a missing element should not stall a test for half a minute.
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('response', (r) => {
        if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`);
    });
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    if (!followLinks) await page.addInitScript(recordFollowedLinks);
    await page.goto(`${site.origin}/index.html`, { waitUntil: 'load' });
    return { page, context, problems };
}

export async function screenshot(page, name) {
    const file = path.join(workDir('screenshots'), `${name}.png`);
    await page.screenshot({ path: file, fullPage: true });
    return file;
}

// Geometry helpers over DOMRect-like {x, y, width, height} boxes.
export function intersects(a, b, tolerance = 0.5) {
    const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
    const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
    return w > tolerance && h > tolerance;
}

export function firstOverlap(boxes) {
    for (let i = 0; i < boxes.length; i++) {
        for (let j = i + 1; j < boxes.length; j++) {
            if (intersects(boxes[i], boxes[j])) return [i, j];
        }
    }
    return null;
}

export function contains(outer, inner, tolerance = 1) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
        inner.x + inner.width <= outer.x + outer.width + tolerance &&
        inner.y + inner.height <= outer.y + outer.height + tolerance;
}

// Boxes of all elements matching `selector` under the page.
export function boxes(page, selector) {
    return page.$$eval(selector, (els) => els.map((el) => {
        const r = el.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height, text: el.textContent.trim() };
    }));
}
