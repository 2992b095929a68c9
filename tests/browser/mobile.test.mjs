// The default bar narrower than its breakpoint (480 px): a header line with the
// title and the toggle, which expands the list of buttons.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ID, boxes, contains, launchBrowser, openPage, publish, screenshot, serve } from './harness.mjs';

const WIDTH = 400;
const MAX_HEIGHT = 340; // m_nMaxHeight of the default object
const collapse = `.${ID}-navbar-collapse`;
const toggle = `#${ID} .navbar-toggle`;
const about = `#${ID} .navbar-nav > li:nth-child(1)`;

describe('default bar at 400 px', () => {
    let browser, site;
    before(async () => {
        site = await serve(publish('default-mobile'));
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    it('shows only the header with the title and the toggle', async () => {
        const { page, problems } = await openPage(browser, site, WIDTH);
        await screenshot(page, 'mobile-closed');
        const header = await page.locator(`#${ID} .navbar-header`).boundingBox();
        assert.ok(header && header.height > 0, 'header not shown');
        const title = page.locator(`#${ID}-navbar-text`);
        assert.equal(await title.isVisible(), true, 'title hidden');
        assert.equal((await title.textContent()).trim(), 'Menu');
        assert.equal(await page.locator(toggle).isVisible(), true, 'toggle hidden');
        assert.ok(contains(header, await title.boundingBox()), 'title outside the header');
        assert.ok(contains(header, await page.locator(toggle).boundingBox()), 'toggle outside the header');
        assert.equal(await page.locator(collapse).isVisible(), false, 'button list shown before the toggle');
        assert.equal(await page.locator(`#${ID} .navbar-nav > li > a`).first().isVisible(), false);
        assert.deepEqual(problems, []);
    });

    it('expands the list with the toggle, stacked under the header', async () => {
        const { page } = await openPage(browser, site, WIDTH);
        await page.locator(toggle).click();
        assert.equal(await page.locator(collapse).isVisible(), true, 'toggle did not expand the list');
        await screenshot(page, 'mobile-expanded');
        const header = await page.locator(`#${ID} .navbar-header`).boundingBox();
        const buttons = await boxes(page, `#${ID} .navbar-nav > li > a`);
        assert.deepEqual(buttons.map((b) => b.text), ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA']);
        assert.ok(buttons[0].y >= header.y + header.height - 1, 'list does not start below the header');
        for (let i = 1; i < buttons.length; i++) {
            assert.ok(buttons[i].y >= buttons[i - 1].y + buttons[i - 1].height - 0.5,
                `${buttons[i].text} is not below ${buttons[i - 1].text}`);
        }
        for (const b of buttons) assert.ok(b.x >= 0 && b.x + b.width <= WIDTH + 0.5, `${b.text} leaves the viewport`);

        await page.locator(toggle).click();
        assert.equal(await page.locator(collapse).isVisible(), false, 'second toggle left the list open');
    });

    it('caps the list at the maximum height and scrolls it; a drop-down toggle keeps it open', async () => {
        const { page } = await openPage(browser, site, WIDTH);
        await page.locator(toggle).click();
        // Opening a panel inside the list makes its content taller than the cap.
        await page.locator(`${about} > a`).click();
        assert.equal(await page.locator(collapse).isVisible(), true, 'drop-down toggle closed the list');
        assert.equal(await page.locator(`${about} > .dropdown-megamenu`).isVisible(), true, 'panel did not open');
        await screenshot(page, 'mobile-about-open');

        const m = await page.$eval(collapse, (el) => {
            const cs = getComputedStyle(el);
            const before = el.scrollTop;
            el.scrollTop = el.scrollHeight;
            return {
                height: el.getBoundingClientRect().height, scrollHeight: el.scrollHeight,
                clientHeight: el.clientHeight, overflowY: cs.overflowY, maxHeight: cs.maxHeight,
                scrolled: el.scrollTop - before,
            };
        });
        assert.equal(m.maxHeight, `${MAX_HEIGHT}px`);
        assert.ok(m.height <= MAX_HEIGHT + 0.5 && m.height >= MAX_HEIGHT - 2, `list height ${m.height}`);
        assert.ok(m.scrollHeight > m.clientHeight, 'list content is not taller than the list');
        assert.equal(m.overflowY, 'auto');
        assert.ok(m.scrolled > 0, 'list does not scroll');
        await screenshot(page, 'mobile-about-scrolled');

        // The panel's columns take the full width of the list.
        const listBox = await page.locator(collapse).boundingBox();
        for (const c of await boxes(page, `${about} > .dropdown-megamenu > li`)) {
            assert.ok(c.width >= listBox.width - 2 * 16, `column ${c.width} px wide in a ${listBox.width} px list`);
        }
    });

    it('closes the list when a link inside it is clicked', async () => {
        const { page } = await openPage(browser, site, WIDTH);
        await page.locator(toggle).click();
        await page.locator(`${about} > a`).click();
        const link = page.locator(`${about} .dropdown-megamenu a`).first();
        await link.click();
        assert.equal((await page.evaluate(() => window.__followedLinks)).length, 1, 'the link was not clicked');
        assert.equal(await page.locator(collapse).isVisible(), false, 'link click left the list open');
        assert.equal(await page.locator(`${collapse}.in`).count(), 0);
        await screenshot(page, 'mobile-after-link');
    });
});
