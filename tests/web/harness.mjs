// What the browser tests share: the page served on 127.0.0.1, headless chromium, the desktop
// player for reference frames, and a test server for the page's own POSTs.
import { after, before } from 'node:test';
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
export const REPORTS = join(ROOT, 'web/reports');
// Where the result screens put their confirm button, in design points (y up).
export const CONFIRM = { x: 754, y: 259 };
const DESIGN_H = 768;
// Font rasterising may differ faintly at glyph edges (measured: 0.4% of pixels, none by more than
// the tolerance); fighters half a point apart already differ in 0.3%.
const MAX_DIFFERING = 0.001;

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

let browser, base, scratch;
export let server;
// POSTs the page sent to the test server, and what it answers them.
export const posts = [];
let postAnswer = { status: 200, body: '{"status":1}' };
export function answerPosts(answer) {
  postAnswer = answer;
}

// Each test file calls this once at its top.
export function usePage() {
  before(async () => {
    server = await serve(PAGE_DIR, 0, (path, body) => {
      posts.push({ path, body });
      return postAnswer;
    });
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
}

// Opens the page at the design size (or, with `viewport`, scaled to fit it as a person sees it);
// `report` names a sample report, `stopAt` a clock time; `onPage` sees the page before it loads.
export async function openPage({ report, stopAt, viewport, onPage } = {}) {
  const page = await browser.newPage({ viewport: viewport || { width: 1136, height: 800 } });
  if (onPage) onPage(page);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const q = new URLSearchParams({ seed: '1', fixed: '1' });
  if (!viewport) q.set('scale', '1');
  if (report) q.set('report', report);
  if (stopAt !== undefined) q.set('stopAt', String(stopAt));
  await page.goto(`${base}?${q}`);
  await page.waitForFunction(() => window.hgEvents.some((e) => e.what === 'ready'), null, { timeout: 30000 });
  page.errors = errors;
  return page;
}

export const stopped = (page) =>
  page.waitForFunction(() => window.hgEvents.some((e) => e.what === 'stopped'), null, { timeout: 60000 });
export const calls = (page) => page.evaluate(() => window.hgCalls.slice());
export const tree = (page) => page.evaluate(() => window.hgDumpTree());
export const waitForTree = (page, text, timeout = 60000) =>
  page.waitForFunction((t) => window.hgDumpTree().includes(t), text, { timeout, polling: 100 });
export const tapDesign = (page, x, y) => page.locator('#canvas').click({ position: { x, y: DESIGN_H - y } });

// Waits for text in the tree, tapping on through the story dialogue of the built-in battles.
export async function playThrough(page, text, timeoutMs = 120000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const shown = await tree(page);
    if (shown.includes(text)) return shown;
    if (Date.now() > end) throw new Error(`no ${text} within ${timeoutMs} ms:\n${shown}`);
    if (shown.includes('PlotDialogueLayer')) await tapDesign(page, 568, 60);
    await page.waitForTimeout(250);
  }
}

export async function pageFrame(page) {
  return decodePng(await page.locator('#canvas').screenshot());
}

export function desktopFrame(report, clock) {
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

export async function assertSameFrame(report, clock, expectInTree) {
  const page = await openPage({ report, stopAt: clock });
  await stopped(page);
  if (expectInTree) assert.match(await tree(page), expectInTree);
  const web = await pageFrame(page);
  await page.close();
  const share = differingShare(web, desktopFrame(report, clock));
  assert.ok(share < MAX_DIFFERING, `${report} at ${clock} s: ${(share * 100).toFixed(2)}% of pixels differ`);
}

