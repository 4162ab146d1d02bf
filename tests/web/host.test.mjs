// The host hands in reports through JsEnter and hears callJS(1) when the player is done.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { CONFIRM, REPORTS, calls, openPage, playThrough, tapDesign, tree, waitForTree, usePage } from './harness.mjs';

usePage();

describe('the host hears callJS(1)', () => {
  test('a plain battle: only when its result is confirmed', async (t) => {
    const page = await openPage({ report: 'plain' });
    await waitForTree(page, 'battleend_confirm');
    const first = await page.evaluate(() => window.hgEvents.find((e) => e.what === 'first-frame'));
    t.diagnostic(`first battle frame ${Math.round(first.at)} ms after the page began loading`);
    assert.deepEqual(await calls(page), []);
    await tapDesign(page, CONFIRM.x, CONFIRM.y);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    assert.match(await page.textContent('#status'), /callJS\(1\)/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a team battle: when its result is confirmed', async () => {
    const page = await openPage({ report: 'team' });
    await waitForTree(page, 'battleend_confirm');
    assert.match(await tree(page), /GCombatFinishLayer/);
    assert.deepEqual(await calls(page), []);
    await tapDesign(page, CONFIRM.x, CONFIRM.y);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    await page.close();
  });

  test('guide 1: the hand lets only a touch on the confirm button through', async () => {
    const page = await openPage({ report: 'guide' });
    await waitForTree(page, 'GuideDialog');
    await tapDesign(page, 568, 259);  // the replay button, outside the hand's circle
    // Touches are handled in order: had that one gone through, the replay would have taken the
    // result screen away before the confirm below reached it.
    await tapDesign(page, CONFIRM.x, CONFIRM.y);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    await page.close();
  });

  test('a battle type without a result screen: at its end, with the hand still shown', async () => {
    const page = await openPage({ report: 'no_result_guide' });
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 60000 });
    assert.deepEqual(await calls(page), [1]);
    assert.match(await tree(page), /GuideDialog/);
    await page.close();
  });

  test('firstCombat: both built-in battles, then the stage result without a hand', async () => {
    const page = await openPage({ report: 'first_combat' });
    await playThrough(page, 'battleend_confirm');
    const shown = await tree(page);
    assert.doesNotMatch(shown, /GuideDialog/);
    assert.deepEqual(await calls(page), []);
    await tapDesign(page, CONFIRM.x, CONFIRM.y);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    await page.close();
  });

  test('a report picked from a file, on a page scaled to a smaller window', async () => {
    const page = await openPage({ viewport: { width: 800, height: 600 } });
    await page.setInputFiles('#picker', join(REPORTS, 'plain.json'));
    await waitForTree(page, 'battleend_confirm');
    // The canvas is drawn smaller; a touch still lands on the design point under it.
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(box.width < 1136, `canvas ${box.width} wide`);
    const k = box.width / 1136;
    await page.mouse.click(box.x + CONFIRM.x * k, box.y + (768 - CONFIRM.y) * k);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    await page.close();
  });

  test('a report larger than the wasm stack still plays', async () => {
    const page = await openPage();
    const report = JSON.parse(readFileSync(join(REPORTS, 'plain.json'), 'utf8'));
    report.padding = 'x'.repeat(6 * 1024 * 1024);
    await page.evaluate((text) => window.hgEnter(text), JSON.stringify(report));
    await waitForTree(page, 'RoleNode tag=10 ');
    assert.deepEqual(await calls(page), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a host that sends the module under another type: it starts all the same', async () => {
    const page = await openPage({
      report: 'plain',
      onPage: (p) => p.route('**/herogame.wasm', async (route) => {
        const response = await route.fetch();
        await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
      }),
    });
    await waitForTree(page, 'RoleNode tag=10 ');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

    test('text that is not JSON: nothing plays, and the host is told at once', async () => {
    const page = await openPage();
    await page.evaluate(() => window.hgEnter('{"info": {"battle_type": '));
    assert.deepEqual(await calls(page), [1]);
    assert.equal(await tree(page), '');
    await page.close();
  });
});

