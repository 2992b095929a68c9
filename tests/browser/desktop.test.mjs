// The default bar wider than its breakpoint (480 px): a horizontal row of
// buttons whose drop-down panels open and close on clicks.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ID, boxes, contains, firstOverlap, launchBrowser, openPage, publish, screenshot, serve } from './harness.mjs';

const WIDTH = 1024;
const nav = `#${ID} .navbar-nav`;
// ABOUT is the first button of the default menu.
const about = `${nav} > li:nth-child(1)`;

describe('default bar at 1024 px', () => {
    let browser, site;
    before(async () => {
        site = await serve(publish('default-desktop'));
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    it('hides the toggle and the title and shows the four buttons in one row', async () => {
        const { page, problems } = await openPage(browser, site, WIDTH);
        await screenshot(page, 'desktop-closed');
        assert.equal(await page.locator(`#${ID} .navbar-toggle`).isVisible(), false, 'toggle visible');
        assert.equal(await page.locator(`#${ID}-navbar-text`).isVisible(), false, 'title visible');
        assert.equal(await page.locator(`.${ID}-navbar-collapse`).isVisible(), true, 'button list hidden');

        const buttons = await boxes(page, `${nav} > li > a`);
        assert.deepEqual(buttons.map((b) => b.text), ['ABOUT', 'SERVICES', 'PROJECTS', 'SOCIAL MEDIA']);
        for (const b of buttons) assert.ok(b.width > 0 && b.height > 0, `${b.text} has no size`);
        for (let i = 1; i < buttons.length; i++) {
            assert.ok(Math.abs(buttons[i].y - buttons[0].y) < 1, `${buttons[i].text} is not in the first row`);
            assert.ok(buttons[i].x >= buttons[i - 1].x + buttons[i - 1].width - 0.5,
                `${buttons[i].text} does not follow ${buttons[i - 1].text}`);
        }
        assert.ok(buttons.at(-1).x + buttons.at(-1).width <= WIDTH, 'row wider than the viewport');
        assert.deepEqual(problems, []);
    });

    it('opens the ABOUT panel with four columns side by side', async () => {
        const { page, problems } = await openPage(browser, site, WIDTH);
        assert.equal((await page.locator(`${about} > a`).textContent()).trim(), 'ABOUT');
        await page.locator(`${about} > a`).click();
        const panel = page.locator(`${about} > .dropdown-megamenu`);
        assert.equal(await panel.isVisible(), true, 'panel did not open');
        await screenshot(page, 'desktop-about-open');

        const panelBox = await panel.boundingBox();
        const buttonBox = await page.locator(`${about} > a`).boundingBox();
        assert.ok(panelBox.y >= buttonBox.y + buttonBox.height - 1, 'panel does not open below the button');

        const columns = await boxes(page, `${about} > .dropdown-megamenu > li`);
        assert.equal(columns.length, 4);
        for (let i = 0; i < columns.length; i++) {
            assert.ok(columns[i].width > 0 && columns[i].height > 0, `column ${i} is empty`);
            assert.ok(contains(panelBox, columns[i]), `column ${i} sticks out of the panel`);
            if (i > 0) {
                assert.ok(Math.abs(columns[i].y - columns[0].y) < 1, `column ${i} is not beside column 0`);
                assert.ok(columns[i].x >= columns[i - 1].x + columns[i - 1].width - 0.5,
                    `column ${i} overlaps column ${i - 1}`);
            }
        }
        // Every header and link of the panel is visible and none covers another.
        const items = await boxes(page, `${about} .dropdown-megamenu li.dropdown-header, ${about} .dropdown-megamenu li > a`);
        assert.equal(items.length, 4 + 16);
        assert.equal(firstOverlap(items), null, 'texts in the panel overlap');
        assert.deepEqual(problems, []);
    });

    it('closes the panel on a second click and on a click outside', async () => {
        const { page } = await openPage(browser, site, WIDTH);
        const toggle = page.locator(`${about} > a`);
        const panel = page.locator(`${about} > .dropdown-megamenu`);

        await toggle.click();
        assert.equal(await panel.isVisible(), true, 'panel did not open');
        await toggle.click();
        assert.equal(await panel.isVisible(), false, 'second click left the panel open');

        await toggle.click();
        assert.equal(await panel.isVisible(), true, 'panel did not open again');
        const viewport = page.viewportSize();
        await page.mouse.click(viewport.width - 5, viewport.height - 5);
        assert.equal(await panel.isVisible(), false, 'click outside left the panel open');
    });

    it('opens one panel at a time', async () => {
        const { page } = await openPage(browser, site, WIDTH);
        await page.locator(`${about} > a`).click();
        await page.locator(`${nav} > li:nth-child(2) > a`).click();
        assert.equal(await page.locator(`${about} > .dropdown-megamenu`).isVisible(), false);
        assert.equal(await page.locator(`${nav} > li.open`).count(), 1);
        await screenshot(page, 'desktop-services-open');
    });
});
