// The show's web page in headless Chromium (Debian's, driven by puppeteer-core; nothing is
// downloaded). Serves build-web/ on 127.0.0.1 and runs the tests named on the command line,
// or all of them:
//   node run-tests.mjs --build DIR --native DIR --out DIR [test...]
// --native: the native show's frames (capture tool PPMs named frame-<ms>.ppm) to compare with;
// --out: where the side-by-side pictures and the figures (web-figures.json) go.
// --capture-plan prints the native capture tool's arguments for those frames; --bench prints
// the page's figures (size, first frame, frames per second) instead of testing.
// Exits 1 when a test fails. Each test prints one line: ok or FAIL, its name, its figures.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { compare, fromGl, readPpm, sideBySide, writePng } from './images.mjs';

export const frameTimes = [3000, 25000, 29000, 50000, 64000, 76000, 88000];
// The capture tool draws the show at 60 Hz whatever the rate it writes (the Star scene's
// picture builds on the frames before it), so the page steps its clock at that rate too.
export const steppedFps = 60;

const options = { build: '../../build-web', native: null, out: null, tests: [] };
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--capture-plan') { // the native capture tool's arguments for the same frames
    console.log(`--fps ${steppedFps} ${frameTimes.join(' ')}`);
    process.exit(0);
  }
  if (arg === '--bench') options.bench = true;
  else if (arg === '--build' || arg === '--native' || arg === '--out') options[arg.slice(2)] = process.argv[++i];
  else options.tests.push(arg);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, name);
    if (!types[path.extname(name)] || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dawn-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--enable-unsafe-swiftshader', // WebGL on the CPU, as a machine without a GPU has it
      '--window-size=640,480'],
  });
  // The browser's last writes into its profile may still land as it goes: retry the removal.
  browser.on('disconnected', () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }));
  return browser;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(page, test, what, timeoutMs, arg) {
  const started = Date.now();
  for (;;) {
    const value = await page.evaluate(test, arg);
    if (value) return value;
    if (Date.now() - started > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(50);
  }
}

async function openPage(browser, base, query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(`${base}/dawnsequence.html${query}`);
  await until(page, () => window.dawnPage && window.dawnPage.loadedMs !== null, 'the program to load', 60000);
  page.errors = errors;
  return page;
}

// A key as a person presses it: down, a few frames, up.
async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(150);
  await page.keyboard.up(key);
}

const figures = {};

const tests = {
  // Nothing plays before the click; the click starts the show.
  async clickToStart(browser, base) {
    const page = await openPage(browser, base, '');
    const before = await page.evaluate(() => ({
      card: !document.getElementById('start').hidden, frames: window.dawnPage.frames,
      title: document.getElementById('title').width,
    }));
    if (!before.card) throw new Error('no start card');
    if (before.title < 2) throw new Error('the start card has no title picture');
    await sleep(1000);
    if ((await page.evaluate(() => window.dawnPage.frames)) !== 0) throw new Error('frames before the click');
    await page.click('#start');
    await until(page, () => window.dawnPage.frames > 10, 'frames after the click', 20000);
    if (await page.evaluate(() => !document.getElementById('start').hidden)) throw new Error('the card stayed');
    await page.close();
    return 'frames after the click, none before';
  },

  // Escape ends the show (exit code 0) and the page offers to play again.
  async escapeEnds(browser, base) {
    const page = await openPage(browser, base, '?autostart');
    await until(page, () => window.dawnPage.frames > 10, 'frames', 20000);
    await press(page, 'Escape');
    await until(page, () => window.dawnPage.ended, 'the show to end', 10000);
    const state = await page.evaluate(() => ({ code: window.dawnPage.exitCode, again: !document.getElementById('again').hidden }));
    if (state.code !== 0) throw new Error(`exit code ${state.code}`);
    if (!state.again) throw new Error('no play-again card');
    if (page.errors.length) throw new Error(page.errors.join('; '));
    await page.close();
    return 'ended with 0, play-again card shown';
  },

  // The music advances with the show's clock: the player's position (frames the sound
  // device took from it) against the page's clock over several seconds.
  async musicFollowsClock(browser, base) {
    const page = await openPage(browser, base, '');
    await page.click('#start');
    await until(page, () => window.dawnPage.audioFrames > 0, 'the sound device to take music', 20000);
    await sleep(1000);
    const read = () => page.evaluate(() => ({ music: window.dawnPage.musicSeconds(), clock: Module._dawn_web_clock_ms() / 1000 }));
    const first = await read();
    await sleep(6000);
    const second = await read();
    const drift = (second.music - first.music) - (second.clock - first.clock);
    figures.musicDriftMs = Math.round(drift * 1000);
    if (Math.abs(drift) > 0.05) throw new Error(`music moved ${(second.music - first.music).toFixed(3)} s while the clock moved ${(second.clock - first.clock).toFixed(3)} s`);
    await page.close();
    return `over ${(second.clock - first.clock).toFixed(1)} s the music drifted ${figures.musicDriftMs} ms`;
  },

  // Frames on a stepped clock against the native show's at the same show times.
  async framesMatchNative(browser, base) {
    if (!options.native) throw new Error('no native frames given (--native)');
    const query = `?autostart&stepped=${steppedFps}&capture=${frameTimes.join(',')}`;
    const page = await openPage(browser, base, query);
    const last = frameTimes[frameTimes.length - 1];
    await until(page, (ms) => window.dawnPage.capture && Module._dawn_web_capture_pixels(ms) !== 0, 'the last frame', 900000, last);
    const results = [];
    const failed = [];
    for (const ms of frameTimes) {
      const shot = await page.evaluate((t) => window.dawnPage.capture(t), ms);
      const web = fromGl(Buffer.from(shot.rgba, 'base64'), shot.width, shot.height);
      const native = readPpm(path.join(options.native, `frame-${String(ms).padStart(5, '0')}.ppm`));
      const d = compare(native, web);
      results.push({ ms, ...d });
      if (options.out) writePng(path.join(options.out, `side-by-side-${String(ms).padStart(5, '0')}.png`), sideBySide(native, web));
      if (d.meanPerChannel > 3) failed.push(`${ms} ms: mean ${d.meanPerChannel.toFixed(2)}`);
    }
    figures.frames = results;
    await page.close();
    const summary = results.map((r) => `${r.ms / 1000}s ${r.meanPerChannel.toFixed(2)}`).join(', ');
    if (failed.length) throw new Error(`frames differ from native (mean levels per channel): ${failed.join('; ')} [${summary}]`);
    return `mean difference per channel: ${summary}`;
  },
};

// Figures, not tests: the page's size (gzip), its first frame after load and its frame rate
// in headless Chromium on this machine.
async function bench(browser, base, buildDir) {
  let total = 0;
  for (const name of ['dawnsequence.html', 'dawnsequence.js', 'dawnsequence.wasm']) {
    const bytes = fs.readFileSync(path.join(buildDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`${name}: ${(bytes.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip`);
  }
  console.log(`page files: ${(total / 1e6).toFixed(2)} MB gzip in total`);
  const page = await openPage(browser, base, '?autostart');
  await until(page, () => window.dawnPage.frames > 0, 'the first frame', 30000);
  const first = await page.evaluate(() => ({ loaded: window.dawnPage.loadedMs, frame: window.dawnPage.firstFrameMs }));
  console.log(`first frame: ${Math.round(first.frame)} ms after the page was opened (program loaded at ${Math.round(first.loaded)} ms)`);
  // The whole show in real time, in stretches of 10 s of page time.
  const windows = [];
  let before = await page.evaluate(() => [window.dawnPage.frames, performance.now()]);
  while (!(await page.evaluate(() => window.dawnPage.ended))) {
    await sleep(10000);
    const after = await page.evaluate(() => [window.dawnPage.frames, performance.now()]);
    const from = Math.round((before[1] - first.frame) / 1000), to = Math.round((after[1] - first.frame) / 1000);
    windows.push(`${from}-${to} s: ${((after[0] - before[0]) / ((after[1] - before[1]) / 1000)).toFixed(1)}`);
    before = after;
  }
  console.log(`frames per second, by stretch of the show: ${windows.join(', ')}`);
  await page.close();
}

async function main() {
  const buildDir = path.resolve(options.build);
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  if (options.bench) {
    await bench(browser, base, buildDir);
    await browser.close();
    server.close();
    return;
  }
  let failures = 0;
  const chosen = options.tests.length ? options.tests : Object.keys(tests);
  for (const name of chosen) {
    if (!tests[name]) { console.log(`FAIL ${name}: no such test`); failures++; continue; }
    const started = Date.now();
    try {
      const said = await tests[name](browser, base);
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${said}`);
    } catch (error) {
      console.log(`FAIL ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${error.message}`);
      failures++;
    }
  }
  await browser.close();
  server.close();
  if (options.out) fs.writeFileSync(path.join(options.out, 'web-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  process.exit(failures ? 1 : 0);
}
main().catch((error) => { console.log(`FAIL ${error.message}`); process.exit(1); });
