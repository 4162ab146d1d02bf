// The web page in a real browser: the host hands in reports through JsEnter and hears callJS;
// frames are compared with the desktop player's at the same clock time (same report, same seed).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { decodePng, differingShare } from './png.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_DIR = process.env.HG_WEB_PAGE || join(ROOT, 'build/web/page');
const PLAYER = process.env.HG_BATTLE_PLAYER || join(ROOT, 'build/asan/app/battle');
const REPORTS = join(ROOT, 'web/reports');
// Where the result screens put their confirm button, in design points (y up).
const CONFIRM = { x: 754, y: 259 };
const DESIGN_H = 768;
// Font rasterising may differ at glyph edges; anything more is a different picture.
const MAX_DIFFERING = 0.01;

function findChromium() {
  if (process.env.HG_CHROMIUM) return process.env.HG_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

let server, browser, base, scratch;

before(async () => {
  server = await serve(PAGE_DIR, 0);
  base = `http://127.0.0.1:${server.address().port}/index.html`;
  scratch = mkdtempSync(join(tmpdir(), 'hg-web-'));
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// Opens the page at the design size; `report` names a sample report, `stopAt` a clock time.
async function openPage({ report, stopAt } = {}) {
  const page = await browser.newPage({ viewport: { width: 1136, height: 800 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const q = new URLSearchParams({ seed: '1', fixed: '1', scale: '1' });
  if (report) q.set('report', report);
  if (stopAt !== undefined) q.set('stopAt', String(stopAt));
  await page.goto(`${base}?${q}`);
  await page.waitForFunction(() => window.hgEvents.some((e) => e.what === 'ready'), null, { timeout: 30000 });
  page.errors = errors;
  return page;
}

const stopped = (page) =>
  page.waitForFunction(() => window.hgEvents.some((e) => e.what === 'stopped'), null, { timeout: 60000 });
const calls = (page) => page.evaluate(() => window.hgCalls.slice());
const tree = (page) => page.evaluate(() => window.hgDumpTree());
const waitForTree = (page, text, timeout = 60000) =>
  page.waitForFunction((t) => window.hgDumpTree().includes(t), text, { timeout, polling: 100 });
const tapDesign = (page, x, y) => page.locator('#canvas').click({ position: { x, y: DESIGN_H - y } });

// Waits for text in the tree, tapping on through the story dialogue of the built-in battles.
async function playThrough(page, text, timeoutMs = 120000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const shown = await tree(page);
    if (shown.includes(text)) return shown;
    if (Date.now() > end) throw new Error(`no ${text} within ${timeoutMs} ms:\n${shown}`);
    if (shown.includes('PlotDialogueLayer')) await tapDesign(page, 568, 60);
    await page.waitForTimeout(250);
  }
}

async function pageFrame(page) {
  return decodePng(await page.locator('#canvas').screenshot());
}

function desktopFrame(report, clock) {
  const out = join(scratch, `${report}-${clock}.png`);
  const home = mkdtempSync(join(scratch, 'home-'));
  const run = spawnSync(PLAYER, ['--web', join(REPORTS, `${report}.json`), '--headless', '--run-for', String(clock),
                                 '--screenshot', out, '--seed', '1', '--data-dir', join(home, 'data')], {
    encoding: 'utf8',
    timeout: 120000,
    env: { ...process.env, HOME: home, XDG_DATA_HOME: home, XDG_CONFIG_HOME: home, XDG_CACHE_HOME: home,
           SDL_AUDIODRIVER: 'dummy', DBUS_SESSION_BUS_ADDRESS: 'disabled:', MESA_SHADER_CACHE_DISABLE: 'true' },
  });
  assert.equal(run.status, 0, `desktop player failed: ${run.stderr}`);
  return decodePng(readFileSync(out));
}

async function assertSameFrame(report, clock, expectInTree) {
  const page = await openPage({ report, stopAt: clock });
  await stopped(page);
  if (expectInTree) assert.match(await tree(page), expectInTree);
  const web = await pageFrame(page);
  await page.close();
  const share = differingShare(web, desktopFrame(report, clock));
  assert.ok(share < MAX_DIFFERING, `${report} at ${clock} s: ${(share * 100).toFixed(2)}% of pixels differ`);
}

describe('frames match the desktop player', () => {
  const cases = [
    { report: 'plain', clock: 1.5, what: 'battle', tree: /RoleNode tag=10 / },
    { report: 'plain', clock: 8, what: 'result', tree: /battleend_confirm/ },
    { report: 'narrow', clock: 1.5, what: 'battle on the narrow points', tree: /RoleNode tag=10 / },
    { report: 'guide', clock: 8, what: 'result with the tap hand', tree: /GuideDialog/ },
  ];
  for (const c of cases) test(`${c.report}: ${c.what} at ${c.clock} s`, () => assertSameFrame(c.report, c.clock, c.tree));
});

describe('the host hears callJS(1)', () => {
  test('a plain battle: only when its result is confirmed', async () => {
    const page = await openPage({ report: 'plain' });
    await waitForTree(page, 'battleend_confirm');
    assert.deepEqual(await calls(page), []);
    await tapDesign(page, CONFIRM.x, CONFIRM.y);
    await page.waitForFunction(() => window.hgCalls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await calls(page), [1]);
    assert.match(await page.textContent('#status'), /callJS\(1\)/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('guide 1: the hand lets only a touch on the confirm button through', async () => {
    const page = await openPage({ report: 'guide' });
    await waitForTree(page, 'GuideDialog');
    await tapDesign(page, 568, 259);  // the replay button, outside the hand's circle
    await page.waitForTimeout(500);
    assert.deepEqual(await calls(page), []);
    assert.match(await tree(page), /battleend_confirm/, 'the result screen is still up');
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

  test('text that is not JSON: nothing plays, and the host is told at once', async () => {
    const page = await openPage();
    await page.evaluate(() => window.hgEnter('{"info": {"battle_type": '));
    assert.deepEqual(await calls(page), [1]);
    assert.equal(await tree(page), '');
    await page.close();
  });
});
