// Opens the web build in headless Chromium (the system's, /usr/bin/chromium) as a phone would:
// touches on a 540 × 960 page. It answers the two consent questions, starts a run, takes a
// screenshot, reloads the page and checks that the progress survived (the answers and the run
// count, kept in IndexedDB), then takes the page's frame times at each asked size.
//
//   node tools/web/check.mjs URL [--screenshot FILE.png] [--measure WxH[,WxH…]] [--seconds S]
//                                [--measure-screenshots PREFIX]
//
// Prints one line per check and "N passed, N failed"; exits 1 when any failed.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const args = process.argv.slice(2);
const url = args[0];
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const screenshot = option('--screenshot', '');
const measure = option('--measure', '').split(',').filter(Boolean);
const seconds = Number(option('--seconds', '5'));
const shots = option('--measure-screenshots', '');   // FILE-PREFIX: a screenshot at each measured size
if (!url) { console.error('usage: node tools/web/check.mjs URL [--screenshot FILE.png] [--measure WxH,…]'); process.exit(2); }

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
const logs = [];
function check(name, ok, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorblet-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  // WebGL without a GPU: ANGLE on SwiftShader.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});

// The game is up once it has drawn a few frames (asked every 200 ms, across navigations).
async function started(page, frames = 20) {
  let state = '';
  for (const end = Date.now() + 60000; Date.now() < end; await sleep(200)) {
    try {
      state = await page.evaluate(() => JSON.stringify({ visibility: document.visibilityState,
                                                         frame: window.zorbletFrame ? window.zorbletFrame() : null }));
      const f = JSON.parse(state).frame;
      if (f && f.frames > frames) return;
    } catch (e) { state = String(e); }
  }
  throw new Error(`the game did not start: ${state}`);
}
async function open(page, w, h, scale) {
  await page.setViewport({ width: w, height: h, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  await page.goto(url, { waitUntil: 'load' });
  await started(page);
}
const stored = (page, key) => page.evaluate((k) => Module.ccall('zorblet_store_int', 'number', ['string', 'number'], [k, -1]), key);
const active = async (page, name) => (await page.evaluate((n) => Module.ccall('zorblet_active', 'number', ['string'], [n]), name)) === 1;
const scene = (page) => page.evaluate(() => Module.ccall('zorblet_scene', 'string', [], []));
const tap = async (page, x, y) => { await page.touchscreen.tap(x, y); await sleep(400); };

try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    logs.push(`${m.type()}: ${m.text()}`);
    // The time service is not this check's: a page served without it fails to ask it.
    if (m.type() === 'error' && !/getdate|ERR_CONNECTION_REFUSED|ERR_FAILED/.test(m.text() + (m.location().url || ''))) errors.push(m.text());
  });
  await open(page, 540, 960, 1);
  check('the game starts on the consent question', (await scene(page)) === '0', `scene ${await scene(page)}`);
  // The terms, then personalised ads: "ACCEPT" is on the right of each dialog.
  await tap(page, 375, 540);
  await tap(page, 375, 704);
  for (const end = Date.now() + 20000; Date.now() < end && (await scene(page)) !== '2';) await sleep(200);
  check('both answers are kept', (await stored(page, 'popup')) === 1, `popup ${await stored(page, 'popup')}`);
  check('the game scene follows', (await scene(page)) === '2', `scene ${await scene(page)}`);
  // The clock's first answer brings the welcome-back panel (worth nothing yet): "Collect".
  for (const end = Date.now() + 5000; Date.now() < end && !(await active(page, 'Reward'));) await sleep(200);
  if (await active(page, 'Reward')) {
    await sleep(600);
    await tap(page, 270, 694);
    check('the welcome-back panel is collected', !(await active(page, 'Reward')));
  }
  await sleep(500);
  const runAt = await page.evaluate(() => Date.now());
  await tap(page, 270, 560);   // "TAP TO PLAY": the first tap starts a run
  for (let i = 0; i < 8; i++) await tap(page, 270, 600);
  const plays = await stored(page, 'playCount');
  check('a run started', plays >= 1, `playCount ${plays}`);
  if (screenshot) await page.screenshot({ path: screenshot });
  // The store's folder goes to IndexedDB a quarter of a second after a commit (a hidden page
  // writes it at once, but a reload does not wait for that write): wait for a write that ended
  // after the run began, and for the one after it when that was already on its way.
  const syncedAt = () => page.evaluate(() => Module.zorbletSyncedAt || 0);
  for (const end = Date.now() + 20000; Date.now() < end && (await syncedAt()) <= runAt;) await sleep(100);
  const firstSync = await syncedAt();
  for (const end = Date.now() + 3000; Date.now() < end && (await syncedAt()) <= firstSync;) await sleep(100);
  await page.reload({ waitUntil: 'load' });
  await started(page);
  await sleep(1000);
  check('after a reload the answers survived', (await stored(page, 'popup')) === 1, `popup ${await stored(page, 'popup')}`);
  check('after a reload the run count survived', (await stored(page, 'playCount')) === plays, `playCount ${await stored(page, 'playCount')}`);
  check('after a reload the game goes straight to its scene', (await scene(page)) === '2', `scene ${await scene(page)}`);
  check('the page reported no error', errors.length === 0, errors.slice(0, 3).join(' | '));
  await page.close();

  // Frame times: the page's own animation frames (their intervals) and the game's work in each.
  for (const size of measure) {
    const [w, h] = size.split('x').map(Number);
    const p = await browser.newPage();
    await p.setViewport({ width: w, height: h, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await p.goto(url, { waitUntil: 'load' });
    await started(p, 60);
    await p.touchscreen.tap(w / 2, h * 0.52);
    const r = await p.evaluate((s) => new Promise((resolve) => {
      const gaps = [], work = [];
      let last = performance.now(), seen = window.zorbletFrame().frames;
      const end = last + s * 1000;
      function tick(now) {
        gaps.push(now - last); last = now;
        const f = window.zorbletFrame();
        if (f.frames !== seen) { work.push(f.lastMs); seen = f.frames; }
        if (now < end) requestAnimationFrame(tick); else resolve({ gaps, work });
      }
      requestAnimationFrame(tick);
    }), seconds);
    const pct = (a, q) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };
    const fps = r.gaps.length / seconds;
    const renderer = await p.evaluate(() => window.zorbletFrame().renderer);
    if (shots) await p.screenshot({ path: `${shots}-${w}x${h}.png` });
    console.log(`frames ${w}x${h} (${renderer}): ${fps.toFixed(1)} fps, frame interval p50 ${pct(r.gaps, 0.5).toFixed(2)} ms p99 ${pct(r.gaps, 0.99).toFixed(2)} ms, ` +
                `game work p50 ${pct(r.work, 0.5).toFixed(2)} ms p99 ${pct(r.work, 0.99).toFixed(2)} ms over ${r.work.length} frames`);
    await p.close();
  }
} catch (e) {
  check('the page could be driven', false, String(e));
  console.log(logs.slice(-12).map((l) => '    ' + l.slice(0, 300)).join('\n'));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`web-browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
