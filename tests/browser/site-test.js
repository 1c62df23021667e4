// The browser build in a real browser: Debian's chromium, headless, driven over its DevTools
// protocol by puppeteer-core, in a phone-sized portrait viewport with touch.
//
// Usage: node site-test.js SITE SCREENSHOT [--measure]
// Checks, in order, printing one line per check and exiting 1 on the first that fails:
//   1. the page opens at the menu, as the window does (browser-menu.png beside SCREENSHOT); a tap
//      on Play opens level 1, a tap closes a new player's first lesson, and the board is drawn (the
//      screenshot, written to SCREENSHOT, is not flat); the canvas follows a rotation; a hidden
//      page pauses the game and a shown one resumes it;
//   2. a touch drag of the hero's tower wins level 1 (and the first touch starts the sound); a tap
//      on the win screen's continue plays level 2;
//   3. after a reload the menu's Play opens the stored progress, level 2, and a hint there shows
//      its ring on the tower the solver names (worked out in the page's Web Worker);
//   4. with the network switched off in the browser (and the server stopped), a reload still
//      starts the game, from the service worker;
// Every level after a load is opened from the menu by a tap on Play, as a player opens it.
//   5. a malformed stored preference (and a record that is not one at all) does not stop the game
//      from starting, and no other key is lost: both are set aside;
//   6. a new build on the server replaces the cached one whole: the page reloads onto it once,
//      only the new build's cache is left, and the game plays.
// With --measure it also prints, as one JSON line, the time from navigation to the first drawn
// frame (cold and warm) and the main thread's time per idle frame, for the game and for an empty
// WebGL page that only clears (floor.html), all in this one browser.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/browser/serve');

const [siteDir, screenshotPath, ...flags] = process.argv.slice(2);
const measure = flags.includes('--measure');
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false};

function fail(why) {
  console.log('FAIL ' + why);
  process.exitCode = 1;
  throw new Error(why);
}
function pass(what) { console.log('ok   ' + what); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, what, timeoutMs = 30000, ...args) {
  try {
    await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100}, ...args);
  } catch (e) {
    fail(`${what} (waited ${timeoutMs / 1000} s)`);
  }
}

function chromiumArgs(profile) {
  const args = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--no-default-browser-check', '--mute-audio',
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return args;
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-chromium-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args: chromiumArgs(profile), headless: true, protocolTimeout: 120000});
  return {browser, profile};
}

// A page in the phone's shape, its console kept (the game logs "Level N takes touches").
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({viewport: PHONE, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile'});
  page.qmLog = [];
  page.on('console', (m) => page.qmLog.push(m.text()));
  page.on('pageerror', (e) => page.qmLog.push('pageerror: ' + e.message));
  return page;
}

function logged(page, text) { return page.qmLog.some((l) => l.includes(text)); }
async function waitLogged(page, text, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (logged(page, text)) return;
    await sleep(100);
  }
  console.log(page.qmLog.slice(-20).join('\n'));
  fail(`${what}: the page never logged "${text}"`);
}

async function loadGame(page, url, what) {
  page.qmLog.length = 0;
  await page.goto(url, {waitUntil: 'load'});
  await waitFor(page, () => window.qmFirstFrameMs !== undefined, `${what}: no frame drawn`);
}

// Distinct colours in the screenshot, counted in the page (a flat or blank canvas has one or two).
async function screenshotColours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

async function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('quillmere', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const out = {prefs: {}, aside: []};
      const tx = db.transaction(['prefs', 'aside'], 'readonly');
      tx.objectStore('prefs').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (c) { out.prefs[c.key] = c.value; c.continue(); }
      };
      tx.objectStore('aside').getAll().onsuccess = (e) => { out.aside = e.target.result; };
      tx.oncomplete = () => { db.close(); resolve(out); };
    };
  }));
}

async function putRecords(page, records) {
  await page.evaluate((records) => new Promise((resolve, reject) => {
    const open = indexedDB.open('quillmere', 1);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['prefs'], 'readwrite');
      for (const [key, value] of records) tx.objectStore('prefs').put(value, key);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), records);
}

// Drags the tower at a cell as a finger would: down, a few moves over several frames, up.
async function touchDrag(page, x, y, up) {
  const d = JSON.parse(await page.evaluate((x, y, up) => Module.ccall('qm_tower_drag', 'string', ['number', 'number', 'number'], [x, y, up]), x, y, up ? 1 : 0));
  if (d.x0 === undefined) fail(`no tower at cell ${x}:${y}`);
  await page.touchscreen.touchStart(d.x0, d.y0);
  await sleep(120);
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(d.x0 + (d.x1 - d.x0) * i / 6, d.y0 + (d.y1 - d.y0) * i / 6);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

// Where a control of the screens is on the page ({} while it is not shown), by the name
// `quillmere-cli app`'s tap takes ("playBtn", "winScreen/touchToContinue").
async function controlAt(page, name) {
  return JSON.parse(await page.evaluate((n) => (typeof Module !== 'undefined' && Module.calledRun
      ? Module.ccall('qm_control_centre', 'string', ['string'], [n]) : '{}'), name));
}

// Taps a control as a finger would, once it is shown and can be pressed.
async function tapControl(page, name, what = `tap ${name}`, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const c = await controlAt(page, name);
    if (c.x !== undefined && c.interactable) {
      await page.touchscreen.touchStart(c.x, c.y);
      await sleep(100);
      await page.touchscreen.touchEnd();
      return;
    }
    await sleep(100);
  }
  console.log(page.qmLog.slice(-20).join('\n'));
  fail(`${what}: no ${name} to tap (waited ${timeoutMs / 1000} s)`);
}

// From the menu a page opens at: Play, then the stored level until it takes touches.
async function playFromMenu(page, level, what) {
  await tapControl(page, 'playBtn', `${what}: the menu did not show`);
  await waitLogged(page, `Level ${level} takes touches`, `${what}: Play did not open level ${level}`);
}

// Main-thread time per frame over a few idle seconds (DevTools' TaskDuration), and the frame rate.
async function idleFrameCost(page, seconds = 4) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return Object.fromEntries(m.map((x) => [x.name, x.value]));
  };
  const framesBefore = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(window.qmFrames = 0))));
  await page.evaluate(() => { const tick = () => { window.qmFrames++; requestAnimationFrame(tick); }; requestAnimationFrame(tick); });
  const a = await metric();
  await sleep(seconds * 1000);
  const b = await metric();
  const frames = await page.evaluate(() => window.qmFrames) - framesBefore;
  await cdp.detach();
  return {msPerFrame: Number(((b.TaskDuration - a.TaskDuration) * 1000 / frames).toFixed(3)), fps: Number((frames / seconds).toFixed(1))};
}

async function main() {
  let server = await serve(siteDir, 0, '127.0.0.1');
  const port = server.address().port;
  const url = `http://localhost:${port}/`;
  const {browser, profile} = await launch();
  const figures = {};
  try {
    const page = await phonePage(browser);

    // 1. The page opens at the menu; Play opens level 1 and draws the board.
    const coldStart = Date.now();
    await loadGame(page, url, 'first visit');
    figures.gameColdFirstFrameMs = Number((await page.evaluate(() => window.qmFirstFrameMs)).toFixed(1));
    await waitFor(page, () => Module.calledRun && Module.ccall('qm_control_centre', 'string', ['string'], ['playBtn']) !== '{}',
                  'the page did not open at the menu');
    await sleep(1000);  // the hero preview's first poses
    fs.mkdirSync(path.dirname(screenshotPath), {recursive: true});
    const menuShot = path.join(path.dirname(screenshotPath), 'browser-menu.png');
    const menuPng = await page.screenshot({type: 'png'});
    fs.writeFileSync(menuShot, menuPng);
    const menuColours = await screenshotColours(page, menuPng);
    if (menuColours < 50) fail(`the menu is not drawn: the screenshot has only ${menuColours} colours`);
    pass(`the page opened at the menu (${menuColours} colours in ${menuShot})`);
    await tapControl(page, 'playBtn', 'first visit: the menu did not show');
    // A new player is first told what to do: the lesson is closed with a tap, as a player would.
    await waitLogged(page, 'Dialogue typed', 'the first lesson never showed');
    await tapControl(page, 'btnNext');
    await waitLogged(page, 'Level 1 takes touches', 'level 1 never became playable');
    const png = await page.screenshot({type: 'png'});
    fs.writeFileSync(screenshotPath, png);
    const colours = await screenshotColours(page, png);
    if (colours < 50) fail(`the board is not drawn: the screenshot has only ${colours} colours`);
    pass(`level 1 drawn in ${Date.now() - coldStart} ms (${colours} colours in ${screenshotPath})`);
    if (logged(page, 'pageerror')) fail('the page threw: ' + page.qmLog.filter((l) => l.includes('pageerror')).join('; '));

    // The canvas follows a rotation, at the device pixel ratio, and comes back.
    const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true});
    await waitFor(page, (w, h) => { const c = document.getElementById('canvas'); return c.width === w && c.height === h; },
                  'the canvas did not follow the rotation to landscape', 10000, PHONE.height * PHONE.deviceScaleFactor,
                  PHONE.width * PHONE.deviceScaleFactor);
    if (process.env.QM_LANDSCAPE_SHOT) fs.writeFileSync(process.env.QM_LANDSCAPE_SHOT, await page.screenshot({type: 'png'}));
    await page.setViewport(PHONE);
    await waitFor(page, (w, h) => { const c = document.getElementById('canvas'); return c.width === w && c.height === h; },
                  'the canvas did not come back to portrait', 10000, PHONE.width * PHONE.deviceScaleFactor,
                  PHONE.height * PHONE.deviceScaleFactor);
    pass(`the canvas follows a rotation (${(await canvasSize()).join('x')} pixels in portrait)`);

    // Hidden (another tab in front) pauses the game, shown again resumes it.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitLogged(page, 'Page hidden: paused', 'a hidden page did not pause', 10000);
    const framesHidden = await page.evaluate(() => window.qmFirstFrameMs);
    await page.bringToFront();
    await waitLogged(page, 'Page shown: resumed', 'a shown page did not resume', 10000);
    await other.close();
    if (framesHidden === undefined) fail('no frame before hiding');
    pass('a hidden page pauses the game and a shown one resumes it');

    // 2. A touch drag of the hero's tower wins level 1 (the progress is then stored); the win
    //    screen's continue plays the next level.
    await touchDrag(page, 0, 0, true);
    await tapControl(page, 'winScreen/touchToContinue', 'the drag did not win level 1', 40000);
    await waitLogged(page, 'Level 2 takes touches', 'continue after the win did not play level 2', 40000);
    if (logged(page, 'sound starts with the first touch')) {
      await waitLogged(page, 'Quillmere: sound running', 'after the first touch the sound is not running', 10000);
      pass('after the first touch the sound runs (' + page.qmLog.find((l) => l.includes('sound running')).replace(/.*\(/, '').replace(')', '') + ')');
    } else {
      await waitLogged(page, 'no audio in this browser', 'neither sound nor a line saying there is none', 1000);
      pass('no audio here: the game plays silent and says so');
    }
    const afterWin = await storedRecords(page);
    if (!afterWin.prefs.CurrentLevel || afterWin.prefs.CurrentLevel.v !== 2) fail('the win was not stored: ' + JSON.stringify(afterWin.prefs));
    pass('a touch drag of the hero\'s tower won level 1; IndexedDB holds CurrentLevel 2');

    // 3. After a reload the menu's Play opens the stored level.
    await loadGame(page, url, 'reload');
    figures.gameWarmFirstFrameMs = Number((await page.evaluate(() => window.qmFirstFrameMs)).toFixed(1));
    await playFromMenu(page, 2, 'after a reload');
    pass('after a reload the stored progress is level 2: Play on the menu opens it');

    // 3b. A hint on level 2, paid with the stand-in's rewarded video (five seconds): the solver
    // works it out in the page's Web Worker and the ring shows on the tower it names.
    await tapControl(page, 'hintBtn');
    await waitLogged(page, 'Hint shown at 2:0:d', 'the hint never showed its ring on the tower to drag', 60000);
    if (process.env.QM_HINT_SHOT) fs.writeFileSync(process.env.QM_HINT_SHOT, await page.screenshot({type: 'png'}));
    pass('a hint on level 2 shows its ring on the tower to drag (2:0, down), worked out in a worker');

    // 4. Offline: the service worker has every file.
    await waitFor(page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null, 'no service worker controls the page');
    await new Promise((r) => server.close(r));
    await page.setOfflineMode(true);
    await loadGame(page, url, 'offline reload');
    await playFromMenu(page, 2, 'offline');
    pass('with the network off and the server stopped, a reload started the game from the service worker');

    // 5. A malformed stored value and a record that is no record at all: set aside, nothing else lost.
    const before = await storedRecords(page);
    const keys = Object.keys(before.prefs).sort();
    await putRecords(page, [['Broken', {k: 'Broken', t: 'i', v: 'twelve'}], ['Junk', 42]]);
    await loadGame(page, url, 'reload with malformed preferences');
    await playFromMenu(page, 2, 'with a malformed stored preference');
    await sleep(500);
    const after = await storedRecords(page);
    const lost = keys.filter((k) => JSON.stringify(after.prefs[k]) !== JSON.stringify(before.prefs[k]));
    if (lost.length) fail('keys lost or changed: ' + lost.join(', '));
    if (after.prefs.Broken || after.prefs.Junk || after.aside.length < 2) fail('the malformed records were not set aside: ' + JSON.stringify(after));
    pass(`a malformed stored preference did not stop the game; all ${keys.length} other keys kept, 2 records set aside`);
    await page.setOfflineMode(false);

    // 6. A new build replaces the cached one whole: the page reloads once onto it and the old
    //    build's cache is gone (a new worker, a changed page; every other name is the same file).
    const newSite = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-newbuild-'));
    for (const f of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, f), path.join(newSite, f));
    const workerText = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
    const oldVersion = /const VERSION = '([^']+)'/.exec(workerText)[1];
    const newVersion = oldVersion.split('').reverse().join('') + 'n';
    fs.writeFileSync(path.join(newSite, 'sw.js'), workerText.replace(`'${oldVersion}'`, `'${newVersion}'`));
    fs.writeFileSync(path.join(newSite, 'index.html'),
                     fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8').replace('</body>', '<!-- the new build --></body>'));
    server = await serve(newSite, port, '127.0.0.1');
    await page.bringToFront();
    try {
      await page.goto(url, {waitUntil: 'load'});
    } catch (e) {
      // the new build's worker took over mid-load and the page is reloading onto it
    }
    const updateEnd = Date.now() + 40000;
    let updated = false;
    while (!updated && Date.now() < updateEnd) {
      await sleep(250);
      try {
        updated = await page.evaluate((v) => caches.keys().then((keys) => document.documentElement.innerHTML.includes('<!-- the new build -->') &&
            keys.length === 1 && keys[0] === 'quillmere-' + v && navigator.serviceWorker.controller !== null &&
            typeof Module !== 'undefined' && Module.calledRun &&
            Module.ccall('qm_control_centre', 'string', ['string'], ['playBtn']) !== '{}'), newVersion);
      } catch (e) {
        // the page is reloading onto the new build
      }
    }
    if (!updated) fail('a new build did not replace the cached one: ' + JSON.stringify(await page.evaluate(() => caches.keys())));
    page.qmLog.length = 0;
    await playFromMenu(page, 2, 'the new build');
    pass('a new build replaced the cached one: the page reloaded onto it, only its cache is left, and the game plays');
    await new Promise((r) => server.close(r));
    fs.rmSync(newSite, {recursive: true, force: true});

    if (measure) {
      figures.gameIdle = await idleFrameCost(page);
      // The floor: an empty WebGL page that only clears, cold and warm, in the same browser.
      const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-floor-'));
      fs.copyFileSync(path.join(__dirname, 'floor.html'), path.join(floorDir, 'index.html'));
      const floorServer = await serve(floorDir, 0, '127.0.0.1');
      const floorUrl = `http://localhost:${floorServer.address().port}/`;
      const floor = await phonePage(browser);
      await loadGame(floor, floorUrl, 'floor');
      figures.floorColdFirstFrameMs = Number((await floor.evaluate(() => window.qmFirstFrameMs)).toFixed(1));
      await loadGame(floor, floorUrl, 'floor reload');
      figures.floorWarmFirstFrameMs = Number((await floor.evaluate(() => window.qmFirstFrameMs)).toFixed(1));
      figures.floorIdle = await idleFrameCost(floor);
      await new Promise((r) => floorServer.close(r));
      console.log(JSON.stringify(figures));
    }

  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    if (server.listening) server.close();
  }
}

main().catch((e) => {
  if (!process.exitCode) console.log('FAIL ' + (e && e.stack || e));
  process.exitCode = 1;
});
