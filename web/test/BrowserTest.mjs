// The browser build end to end, in headless Chromium: the page is served on 127.0.0.1, the game
// publishes each frame (web/BrowserPage.h), and the cases below play it as a person and a bot
// would, comparing state hashes with the native build's.
//
//   node web/test/BrowserTest.mjs --web build/web --native build/release/app/arcade [--shots DIR]
//        [--only TEXT]   (the cases whose names hold TEXT, and the first one, which opens the page)
//
// Prints one line per case and "N passed, N failed"; exits non-zero when a case failed.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { Browser } from './DevTools.mjs';
import { decodePng } from './Png.mjs';

const options = { web: 'build/web', native: 'build/release/app/arcade', shots: '', width: 540, height: 960, only: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const webRoot = resolve(options.web);
const scratch = mkdtempSync(join(tmpdir(), 'arcade-web-test-'));

// ---- the page's server: the build, and the native recordings under /native/ ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = path.startsWith('/native/') ? join(scratch, path.slice(8)) : join(webRoot, path === '/' ? 'index.html' : path);
  if (!file.startsWith(scratch) && !file.startsWith(webRoot)) { response.writeHead(403).end(); return; }
  try {
    const body = readFileSync(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the native build's runs, for the hashes to compare with ----
function lastHash(recording) {
  const lines = readFileSync(recording, 'utf8').trim().split('\n').filter((l) => l.startsWith('f '));
  return lines.at(-1).split(' ').at(-1);
}
function nativeRun(name, args, { window = false } = {}) {
  const recording = join(scratch, `${name}.rec`);
  const data = mkdtempSync(join(scratch, 'data-'));
  const command = [options.native, ...args, '--data-dir', data, '--record', recording];
  if (window) execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', ...command], { stdio: 'pipe' });
  else execFileSync(command[0], command.slice(1), { stdio: 'pipe' });
  return recording;
}
function hasCommand(name) {
  try { execFileSync('sh', ['-c', `command -v ${name}`], { stdio: 'pipe' }); return true; } catch { return false; }
}

// ---- the browser ----
const browser = await Browser.launch({ width: Number(options.width), height: Number(options.height) });
const consoleLines = [];
browser.on('Runtime.consoleAPICalled', (e) => consoleLines.push(e.args.map((a) => a.value ?? a.description).join(' ')));
browser.on('Runtime.exceptionThrown', (e) => consoleLines.push(`exception: ${e.exceptionDetails?.exception?.description}`));
await browser.send('Runtime.enable');
await browser.send('Page.enable');
await browser.send('Emulation.setDeviceMetricsOverride', { width: Number(options.width), height: Number(options.height), deviceScaleFactor: 1, mobile: true });
await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

async function open(query, { fresh = false } = {}) {
  if (fresh) await browser.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  consoleLines.length = 0;
  const started = Date.now();
  await browser.send('Page.navigate', { url: `${origin}/${query}` });
  await browser.waitFor('window.arcade && window.arcade.frame >= 1', { timeoutMs: 60000, what: 'the first frame' });
  return Date.now() - started;
}
const state = () => browser.evaluate('({...window.arcade})');
const frames = (n) => browser.waitFor(`window.arcade.frame >= ${n}`, { timeoutMs: 120000, what: `frame ${n}` });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const saveText = () => browser.evaluate(`(() => { try { return Module.FS.readFile('/data/save.json', { encoding: 'utf8' }); } catch { return ''; } })()`);

async function drag(kind, from, to, holdMs) {
  const steps = 12;
  const at = (t) => ({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
  const send = (type, p) => kind === 'touch'
    ? browser.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] })
    : browser.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  await send(kind === 'touch' ? 'touchStart' : 'mousePressed', from);
  for (let i = 1; i <= steps; ++i) { await send(kind === 'touch' ? 'touchMove' : 'mouseMoved', at(i / steps)); await sleep(30); }
  for (let waited = 0; waited < holdMs; waited += 100) { await send(kind === 'touch' ? 'touchMove' : 'mouseMoved', to); await sleep(100); }
  await send(kind === 'touch' ? 'touchEnd' : 'mouseReleased', to);
}

// ---- the cases ----
const results = [];
const figures = [];
async function test(name, body) {
  if (options.only && results.length > 0 && !name.includes(options.only)) return;
  try {
    const note = await body();
    results.push({ name, ok: true });
    console.log(`ok      ${name}${note ? ` (${note})` : ''}`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAILED  ${name}: ${error.message}`);
    const tail = consoleLines.slice(-8).join('\n          ');
    if (tail) console.log(`        page said: ${tail}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

await test('the page loads and publishes its frame count and state hash', async () => {
  const ms = await open('?scene=Game&seed=1', { fresh: true });
  await frames(30);
  const s = await state();
  expect(/^[0-9a-f]{16}$/.test(s.hash), `state hash '${s.hash}'`);
  const sizes = await browser.evaluate(`Promise.all(['arcade.wasm', 'arcade.data', 'arcade.js'].map((f) => fetch(f).then((r) => r.arrayBuffer()).then((b) => b.byteLength)))`);
  figures.push(`page load to first frame ${ms} ms; arcade.wasm ${sizes[0]} B, arcade.data ${sizes[1]} B, arcade.js ${sizes[2]} B`);
  return `first frame after ${ms} ms`;
});

await test('the screenshot shows the scene in colour', async () => {
  // A tap moves the camera from the opening view to the game view, over the level's ground.
  await drag('touch', { x: 270, y: 700 }, { x: 270, y: 700 }, 100);
  await sleep(1500);
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' });
  const png = Buffer.from(data, 'base64');
  if (options.shots) { mkdirSync(options.shots, { recursive: true }); writeFileSync(join(options.shots, 'browser-game.png'), png); }
  const image = decodePng(png);
  expect(image.width === Number(options.width) && image.height === Number(options.height), `a ${image.width}x${image.height} picture`);
  // The band between the top bar and the joystick is the 3D scene with a few HUD tags over it:
  // there the ground's grass and the lit, shaded models must show, not a black (undrawn) picture
  // with the HUD on it.
  let black = 0, grass = 0, band = 0;
  const colours = new Set(), bandColours = new Set();
  for (let y = 0; y < image.height; ++y) {
    const inBand = y >= image.height * 0.12 && y < image.height * 0.55;
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
      const colour = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
      colours.add(colour);
      if (!inBand) continue;
      ++band;
      bandColours.add(colour);
      if (r + g + b < 40) ++black;
      if (g > r + 15 && g > b + 15) ++grass;
    }
  }
  const pct = (n) => `${((n / band) * 100).toFixed(0)} %`;
  expect(black / band < 0.05, `${pct(black)} of the scene's band is black`);
  expect(grass / band > 0.25, `only ${pct(grass)} of the scene's band is grass green`);
  expect(bandColours.size > 40, `only ${bandColours.size} colours in the scene's band`);
  return `${colours.size} colours; the scene's band ${pct(grass)} grass, ${pct(black)} black, ${bandColours.size} colours`;
});

await test('a touch drag walks the player', async () => {
  // The first touch moves the camera from the opening view of the map to the game view.
  await drag('touch', { x: 270, y: 700 }, { x: 270, y: 700 }, 100);
  await sleep(1500);
  const before = await state();
  await drag('touch', { x: 270, y: 700 }, { x: 270, y: 560 }, 1500);
  const after = await state();
  const moved = Math.hypot(after.playerX - before.playerX, after.playerZ - before.playerZ);
  expect(moved > 1.0, `the player moved ${moved.toFixed(2)} m`);
  return `${moved.toFixed(1)} m`;
});

await test('a mouse drag walks the player with the same joystick', async () => {
  const before = await state();
  await drag('mouse', { x: 270, y: 600 }, { x: 150, y: 600 }, 1500);
  const after = await state();
  const moved = Math.hypot(after.playerX - before.playerX, after.playerZ - before.playerZ);
  expect(moved > 1.0, `the player moved ${moved.toFixed(2)} m`);
  return `${moved.toFixed(1)} m`;
});

await test('the save comes back after a reload', async () => {
  // The bot plays until its progress is saved, then the page is reloaded without it.
  await open('?headless&autoplay&frames=6000&seed=1', { fresh: true });
  await browser.waitFor('window.arcade.ended', { timeoutMs: 120000, what: 'the end of the run' });
  await browser.waitFor(`(() => { try { const s = JSON.parse(Module.FS.readFile('/data/save.json', { encoding: 'utf8' })); return Object.values(s.int || {}).some((v) => v > 1) && s.double && s.double.Balance_Money > 0; } catch { return false; } })()`,
    { timeoutMs: 30000, what: 'progress in the save' });
  const saved = JSON.parse(await saveText());
  await browser.evaluate('Module.saveToBrowser()');
  await browser.send('Page.navigate', { url: `${origin}/?seed=1` });
  await browser.waitFor('window.arcade && window.arcade.frame >= 5 && window.arcade.frame < 1000', { what: 'the reloaded page' });
  const loaded = JSON.parse(await saveText());
  for (const [kind, values] of Object.entries({ int: saved.int, double: saved.double })) {
    for (const [key, value] of Object.entries(values ?? {})) {
      if (!key.includes('Level') && !key.includes('Balance')) continue;
      expect(loaded[kind]?.[key] === value, `${key} was ${value} before the reload, ${loaded[kind]?.[key]} after`);
    }
  }
  return `balance ${saved.double.Balance_Money}`;
});

const canCompareWindowed = hasCommand('xvfb-run') && existsSync(options.native);
await test('the bot in the page reaches the native build\'s state hash (window, fixed step)', async () => {
  if (!canCompareWindowed) throw new Error(`needs ${options.native} and xvfb-run`);
  const args = ['--autoplay', '--fixed-step', '--frames', '600', '--seed', '1', '--size', `${options.width}x${options.height}`, '--fps', '0'];
  const native = lastHash(nativeRun('window', args, { window: true }));
  await open('?autoplay&fixed-step&frames=600&seed=1', { fresh: true });
  await browser.waitFor('window.arcade.ended', { timeoutMs: 120000, what: 'the end of the run' });
  const s = await state();
  expect(s.hash === native, `page ${s.hash} at frame ${s.frame}, native ${native}`);
  return `frame ${s.frame}, ${s.hash}`;
});

await test('the bot plays level 1 to its end with the native build\'s state hash', async () => {
  const frameCount = 20000;  // level 1 ends near frame 15,000 with seed 1
  const native = lastHash(nativeRun('level1', ['--headless', '--autoplay', '--frames', String(frameCount), '--seed', '1']));
  await open(`?headless&autoplay&frames=${frameCount}&seed=1`, { fresh: true });
  await browser.waitFor('window.arcade.ended', { timeoutMs: 300000, what: 'the end of the run' });
  const s = await state();
  expect(s.level >= 1, `still on level index ${s.level}`);
  expect(s.hash === native, `page ${s.hash} at frame ${s.frame}, native ${native}`);
  return `level index ${s.level} at frame ${s.frame}, ${s.hash}`;
});

await test('a recording made natively replays in the page frame for frame', async () => {
  nativeRun('replay', ['--headless', '--autoplay', '--frames', '3000', '--seed', '7']);
  await open('?replay-url=/native/replay.rec', { fresh: true });
  await browser.waitFor('window.arcade.ended', { timeoutMs: 120000, what: 'the end of the replay' });
  const line = consoleLines.find((l) => l.startsWith('Replay'));
  expect(line && line.startsWith('Replay matches the recording'), line ?? 'no replay verdict printed');
  return line;
});

await test('frame times in software WebGL with multisampling stepped down', async () => {
  await open('?scene=Game&seed=1&autoplay', { fresh: true });
  await browser.evaluate(`(() => { window.frameStamps = []; window.workMs = [];
    const previous = Module.onArcadeFrame;
    Module.onArcadeFrame = (p) => { previous(p); window.frameStamps.push(performance.now()); window.workMs.push(p.frameMs); }; })()`);
  await browser.waitFor('window.frameStamps.length >= 900', { timeoutMs: 180000, what: '900 frames' });
  const { stamps, work } = await browser.evaluate('({ stamps: window.frameStamps, work: window.workMs })');
  // The last 600 frames: the step-down has had its say by then.
  const intervals = stamps.slice(-601).slice(1).map((t, i) => t - stamps.slice(-601)[i]).sort((a, b) => a - b);
  const own = work.slice(-600).sort((a, b) => a - b);
  const pick = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))];
  const steps = consoleLines.filter((l) => l.startsWith('Multisampling') || l.includes('multisampling')).join('; ');
  figures.push(`frame interval median ${pick(intervals, 0.5).toFixed(1)} ms, 95th percentile ${pick(intervals, 0.95).toFixed(1)} ms; ` +
    `the game's own work per frame median ${pick(own, 0.5).toFixed(1)} ms, 95th ${pick(own, 0.95).toFixed(1)} ms; ${steps || 'no multisampling change'}`);
  return `median ${pick(intervals, 0.5).toFixed(1)} ms`;
});

await browser.close();
server.close();
rmSync(scratch, { recursive: true, force: true });
for (const f of figures) console.log(`figure  ${f}`);
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
