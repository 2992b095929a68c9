// What the bar shows of its state beyond its colours, in both engines, in
// the row of buttons and in the folded menu: the caret of an open panel
// points up and turns back when the panel closes, and keyboard focus draws a
// ring of at least 3:1 against the colours beside it on every element kind,
// which a mouse click does not draw.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { ID, publish, serve, workDir } from './harness.mjs';
import { engines } from './engines.mjs';

const nav = `#${ID} .navbar-nav`;

// Unfolds the menu at a phone width, waiting out Bootstrap's animation.
async function unfold(view) {
    await view.evaluate((id) => new Promise((resolve) => {
        $(`.${id}-navbar-collapse`).one('shown.bs.collapse', resolve).collapse('show');
    }), ID);
}

// Each button's caret: its computed transform, as a turn in degrees.
function caretTurns(view) {
    return view.evaluate((list) => [...document.querySelectorAll(`${list} > .dropdown > a`)].map((a) => {
        const t = getComputedStyle(a.querySelector('.caret')).transform;
        if (t === 'none') return `${a.textContent.trim()} 0`;
        const m = new DOMMatrix(t);
        return `${a.textContent.trim()} ${Math.round(Math.atan2(m.b, m.a) * 180 / Math.PI)}`;
    }), nav);
}

// The box of the open item's button and its caret, with a margin, in the viewport.
function buttonBox(view, n) {
    return view.evaluate((s) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return { x: Math.max(0, r.x - 6), y: Math.max(0, r.y - 6), width: r.width + 12, height: r.height + 12 };
    }, `${nav} > li:nth-child(${n}) > a`);
}

// WCAG's contrast ratio of two computed colours ("rgb(r, g, b)").
function contrast(a, b) {
    const luminance = (css) => {
        const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
            const c = Number(v) / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
}

// The ring on the focused element as computed: its style, width, colour and
// offset; the element's own background now (what an inset ring lies on), the
// background behind the element (what an outset ring lies on), and its own
// background once the focus has left (the pixels the ring replaces).
async function ring(view) {
    const now = await view.evaluate(() => {
        // The first background that is not transparent, from `e` up.
        window.__fillOf = (e) => {
            for (; e; e = e.parentElement) {
                const c = getComputedStyle(e).backgroundColor;
                if (!/^rgba\(.*, 0\)$|transparent/.test(c)) return c;
            }
            return 'rgb(255, 255, 255)';
        };
        const el = document.activeElement;
        const cs = getComputedStyle(el);
        window.__ringOf = el;
        return {
            style: cs.outlineStyle, width: parseFloat(cs.outlineWidth), color: cs.outlineColor,
            offset: parseFloat(cs.outlineOffset), inside: window.__fillOf(el),
            behind: window.__fillOf(el.parentElement),
        };
    });
    const unfocused = await view.evaluate(() => {
        const el = window.__ringOf;
        el.blur();
        const c = window.__fillOf(el);
        el.focus();
        return c;
    });
    return { ...now, unfocused };
}

// The colours the ring meets: both sides of it, and what it replaces.
function ringContrasts(r) {
    const inset = r.offset + r.width <= 0;
    const sides = inset ? [r.inside] : r.offset < 0 ? [r.inside, r.behind] : [r.behind];
    return [...sides, r.unfocused].map((c) => contrast(r.color, c));
}

// Keys that bring the keyboard focus to each kind of element, from a fresh page.
const focusKinds = (folded) => [
    ...(folded ? [{ kind: 'the folded menu toggle', keys: ['Tab'], focus: 'Menu' }] : []),
    { kind: 'a button', keys: folded ? ['Tab', 'Enter', 'Tab'] : ['Tab'], focus: 'ABOUT' },
    { kind: 'an open button', keys: folded ? ['Tab', 'Enter', 'Tab', 'Enter'] : ['Tab', 'Enter'], focus: 'ABOUT' },
    { kind: 'a link of a panel', keys: folded ? ['Tab', 'Enter', 'Tab', 'ArrowDown'] : ['Tab', 'ArrowDown'],
      focus: 'Pagewright' },
];

const focusedName = (view) => view.evaluate(() =>
    document.activeElement.getAttribute('title') || document.activeElement.textContent.trim());

for (const engine of engines) {
    describe(`state cues in ${engine.name}`, () => {
        let browser, site;
        before(async () => {
            site = await serve(publish(`cues-${engine.name}`));
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.close();
        });

        for (const width of [1200, 600, 375]) {
            const folded = width < 480;
            for (const { kind, keys, focus } of focusKinds(folded)) {
                it(`rings ${kind} under keyboard focus at ${width} px with 3:1 against its neighbours`, async (t) => {
                    const view = await browser.open(site, width);
                    for (const key of keys) {
                        await view.press(key);
                        await view.settle();
                    }
                    assert.equal(await focusedName(view), focus);
                    const r = await ring(view);
                    assert.equal(r.style, 'solid', JSON.stringify(r));
                    assert.ok(r.width >= 2, `a ring ${r.width} px wide`);
                    const ratios = ringContrasts(r);
                    const name = `focus-${kind.replaceAll(' ', '-')}-${engine.name}-${width}`;
                    const box = await view.evaluate(() => {
                        const b = document.activeElement.getBoundingClientRect();
                        return { x: Math.max(0, b.x - 8), y: Math.max(0, b.y - 8), width: b.width + 16, height: b.height + 16 };
                    });
                    await view.screenshot(path.join(workDir('screenshots'), `${name}.png`), box);
                    t.diagnostic(`${engine.name} ${width} px ${kind}: ${r.color} on ${r.inside}, ` +
                        `replacing ${r.unfocused}: ${ratios.map((x) => x.toFixed(2)).join(', ')}`);
                    assert.ok(Math.min(...ratios) >= 3,
                        `${kind}: ${ratios.map((x) => x.toFixed(2)).join(', ')} for ${JSON.stringify(r)}`);
                    await view.close();
                });
            }

            it(`draws no ring where a mouse click gave the focus at ${width} px`, async () => {
                const view = await browser.open(site, width);
                const targets = folded
                    ? [`#${ID} .navbar-toggle`, `${nav} > li:nth-child(1) > a`, `${nav} > li:nth-child(1) .dropdown-megamenu a`]
                    : [`${nav} > li:nth-child(1) > a`, `${nav} > li:nth-child(1) .dropdown-megamenu a`];
                // Read while the button is held: a click on a link closes its panel.
                for (const target of targets) {
                    await view.mouseDownAt(await view.pointAt(target));
                    const got = await view.evaluate((t) => ({
                        focused: document.activeElement === document.querySelector(t),
                        style: getComputedStyle(document.activeElement).outlineStyle,
                    }), target);
                    await view.mouseUp();
                    await view.settle();
                    assert.deepEqual(got, { focused: true, style: 'none' }, target);
                }
                await view.close();
            });

            it(`draws no ring where a tap gave the focus at ${width} px`, async () => {
                const view = await browser.open(site, width, 'index.html', { touch: true });
                const targets = folded ? [`#${ID} .navbar-toggle`, `${nav} > li:nth-child(1) > a`]
                    : [`${nav} > li:nth-child(1) > a`, `${nav} > li:nth-child(2) > a`];
                for (const target of targets) {
                    await view.tapAt(await view.pointAt(target));
                    await view.settle();
                    const got = await view.evaluate((t) => ({
                        focused: document.activeElement === document.querySelector(t),
                        style: getComputedStyle(document.activeElement).outlineStyle,
                    }), target);
                    assert.deepEqual(got, { focused: true, style: 'none' }, target);
                }
                await view.close();
            });
        }

        for (const width of [1200, 375]) {
            it(`turns the caret of an open panel up at ${width} px, and back when it closes`, async () => {
                const view = await browser.open(site, width);
                if (width < 768) await unfold(view);
                const closed = ['ABOUT 0', 'SERVICES 0', 'PROJECTS 0', 'SOCIAL MEDIA 0'];
                assert.deepEqual(await caretTurns(view), closed);
                await view.evaluate((s) => document.querySelector(s).focus(), `${nav} > li:nth-child(2) > a`);
                await view.press('Enter');
                assert.deepEqual(await caretTurns(view), ['ABOUT 0', 'SERVICES 180', 'PROJECTS 0', 'SOCIAL MEDIA 0']);
                const shots = workDir('screenshots');
                await view.screenshot(path.join(shots, `caret-open-${engine.name}-${width}.png`), await buttonBox(view, 2));
                await view.press('Enter');
                assert.deepEqual(await caretTurns(view), closed);
                await view.screenshot(path.join(shots, `caret-closed-${engine.name}-${width}.png`), await buttonBox(view, 2));
                assert.deepEqual(view.problems, []);
                await view.close();
            });
        }
    });
}
