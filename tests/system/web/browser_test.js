// The web page in headless Chromium, from a server of its own on 127.0.0.1, driven through the
// DevTools protocol (puppeteer-core):
//   - its files within their budget, raw and gzip -9;
//   - at 1280 by 720: the menu on the canvas, a click on Play, the spell book, Fire Ball typed on
//     the arrows, targets chosen with keypad 1 and the number row's 1, the last messages in view,
//     the way back to the menu and Quit, after which the canvas says that the game has ended;
//   - the canvas has the keyboard at load: Escape before any click quits; Tab takes the keyboard
//     away, and a click gives it back;
//   - fitted: no sideways scroll at 800 by 600, the menu drawn again when the window grows;
//   - sharp: at a device pixel ratio of 2, a backing store of twice the displayed size;
//   - on a phone (390 by 844, touch): the whole canvas in view, a pad of the game's keys, a game
//     played to a cast of Fire Ball by taps alone; held sideways, canvas and pad in view;
//   - the font cut down to the game's characters draws every screen as the whole font does;
//   - opened as a file, or without its code or its font, the page says why and what to do;
//   - the whole game without a mouse event (the keyboard's block near the end): the menus by
//     their keys, a cast, a defeat, Options and Backspace, Quit, and what the page's speech
//     region announces and leaves to the message area.
//   node browser_test.js PAGE_FOLDER WHOLE_FONT
// Exits 77 (skipped) without Chromium or puppeteer-core, 1 when a check fails.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const SKIPPED = 77;
const CHROMIUM = process.env.ORVENDAL_CHROMIUM || '/usr/bin/chromium';

let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (error) {
  console.log('browser test skipped: puppeteer-core is not installed (npm ci in tests/system/web, ' +
              'which scripts/setup --test does)');
  process.exit(SKIPPED);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log(`browser test skipped: no Chromium at ${CHROMIUM} (Debian's chromium package)`);
  process.exit(SKIPPED);
}

const BUDGET_BYTES = 520000;
const BUDGET_GZIP_BYTES = 175000;

// The game's pixels, as the desktop window tests have them: raylib's colours and the
// menu's buttons, in the game's 1200 by 600.
const GAME_WIDTH = 1200;
const GAME_HEIGHT = 600;
const BLUE = [0, 121, 241];
const GRAY = [130, 130, 130];
const RED = [230, 41, 55];
const PURPLE = [200, 122, 255];
const BLACK = [0, 0, 0];
const MENU = [
  {label: 'Play', rect: [525, 262.5, 150, 75], fill: BLUE},
  {label: 'Options', rect: [562.5, 341.25, 75, 37.5], fill: GRAY},
  {label: 'Quit', rect: [562.5, 401.25, 75, 37.5], fill: RED},
];
// Corners of the two panels, where no text or bar is drawn.
const PLAYER_PANEL = {x: 243, y: 93, color: BLUE};
const ENNEMY_PANEL = {x: 542, y: 257, color: PURPLE};
// Just left of each panel, half-way down: the gold mark of whoever acts.
const GOLD = [255, 203, 0];
const PLAYER_MARK = {x: 238, y: 150};
const ENNEMY_MARK = {x: 538, y: 300};

const SPELL_BOOK_LINE = 'Combinaison : ↑ → ↑ ';
const FIRE_BALL_CAST = 'Odric le dieu casts Fire Ball';
// The lower left of the combat screen, below the enemy's panel, where the message log is.
const LOG_AREA = {x: 20, y: 420, width: 560, height: 170};
const LIGHTNING_CAST = 'Odric le dieu casts Lightning';
const LIGHTNING = ['KeyC', 'ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowUp'];
// The pad's buttons, as the controls screen names the keys: the turn's, the spell entry's, the
// targets' (the number row's, a touch screen having no keypad).
const PAD_LABELS = ['B', 'C', 'I', 'E', 'Up', 'Down', 'Right', 'Left', 'Enter', '1', '2', '3', '4'];
const ADVICE = 'python3 -m http.server';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
};

const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Serves the folder's files alone, as any static server would; a file named in missing is not
// found, and one named in instead comes from elsewhere.
function serve(folder, {missing = [], instead = {}} = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1) ||
                 'index.html';
    const file = instead[name] || path.join(folder, path.basename(name));
    if (name.includes('/') || missing.includes(name) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((listening) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      listening(server);
    });
  });
}

// The canvas on the page (CSS pixels) and its backing store.
async function canvas_box(page) {
  return page.$eval('#canvas', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return {x: box.x, y: box.y, width: box.width, height: box.height,
            pixelWidth: canvas.width, pixelHeight: canvas.height};
  });
}

// The pixels of a rectangle given in the game's pixels, read from the backing store, as
// [r, g, b] each.
async function pixels(page, x, y, width, height) {
  return page.evaluate((gx, gy, gw, gh, fullWidth, fullHeight) => {
    const canvas = document.getElementById('canvas');
    const sx = canvas.width / fullWidth;
    const sy = canvas.height / fullHeight;
    const left = Math.floor(gx * sx);
    const top = Math.floor(gy * sy);
    const data = canvas.getContext('2d').getImageData(
      left, top, Math.max(1, Math.floor((gx + gw) * sx) - left),
      Math.max(1, Math.floor((gy + gh) * sy) - top)).data;
    const seen = [];
    for (let i = 0; i < data.length; i += 4) seen.push([data[i], data[i + 1], data[i + 2]]);
    return seen;
  }, x, y, width, height, GAME_WIDTH, GAME_HEIGHT);
}

// The pixel of the backing store under the middle of the game's pixel.
async function pixel(page, x, y) {
  return page.evaluate((gx, gy, fullWidth, fullHeight) => {
    const canvas = document.getElementById('canvas');
    const px = Math.floor((gx + 0.5) * canvas.width / fullWidth);
    const py = Math.floor((gy + 0.5) * canvas.height / fullHeight);
    return Array.from(canvas.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3));
  }, x, y, GAME_WIDTH, GAME_HEIGHT);
}

async function lit_pixels(page, area) {
  const seen = await pixels(page, area.x, area.y, area.width, area.height);
  return seen.filter((p) => p[0] > 16 || p[1] > 16 || p[2] > 16).length;
}

// A hash of the whole backing store, to compare two drawings of one screen.
async function canvas_hash(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
    return `${canvas.width}x${canvas.height}:${hash.toString(16)}`;
  });
}

function same_color(seen, wanted) {
  return seen.every((value, i) => Math.abs(value - wanted[i]) <= 2);
}

// Whether the pixel turns the colour within the time, looking every 50 ms.
async function wait_for_pixel(page, x, y, color, ms) {
  const end = Date.now() + ms;
  do {
    if (same_color(await pixel(page, x, y), color)) return true;
    await sleep(50);
  } while (Date.now() < end);
  return false;
}

async function messages(page) {
  const text = await page.$eval('#messages', (element) => element.textContent);
  return text.split('\n');
}

// Whether the message area holds the line at least count times within the time.
async function wait_for_line(page, line, count, ms) {
  const end = Date.now() + ms;
  do {
    if ((await messages(page)).filter((seen) => seen === line).length >= count) return true;
    await sleep(50);
  } while (Date.now() < end);
  return false;
}

async function wait_for_status(page, pattern, ms) {
  return page
    .waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
                     {timeout: ms}, pattern.source)
    .then(() => true, () => false);
}

// Keys a tenth of a second apart, each held for 50 ms, as a player types them.
async function type(page, keys) {
  for (const key of keys) {
    await page.keyboard.down(key);
    await sleep(50);
    await page.keyboard.up(key);
    await sleep(50);
  }
}

// Where a point of the game is on the page.
async function on_page(page, x, y) {
  const box = await canvas_box(page);
  return {x: box.x + x * box.width / GAME_WIDTH, y: box.y + y * box.height / GAME_HEIGHT};
}

async function click_at(page, x, y) {
  const point = await on_page(page, x, y);
  await page.mouse.click(point.x, point.y, {delay: 50});
}

function middle(button) {
  const [x, y, width, height] = button.rect;
  return [x + width / 2, y + height / 2];
}

async function click_button(page, button) {
  await click_at(page, ...middle(button));
}

function inside_corners(rect) {
  const [x, y, width, height] = rect;
  const x0 = Math.ceil(x - 0.5) + 2;
  const y0 = Math.ceil(y - 0.5) + 2;
  const x1 = Math.ceil(x + width - 0.5) - 3;
  const y1 = Math.ceil(y + height - 0.5) - 3;
  return [[x0, y0], [x1, y0], [x0, y1], [x1, y1]];
}

async function frames(page) {
  return page.evaluate(() => Object.assign({}, Module.orvendalFrames));
}

// Until no frame has been drawn for a while: the game waits for the player.
async function settled(page) {
  let before = await frames(page);
  for (let look = 0; look < 40; ++look) {
    await sleep(150);
    const now = await frames(page);
    if (now.presented === before.presented) return;
    before = now;
  }
}

async function expect_menu(page, when) {
  for (const button of MENU) {
    let filled = true;
    for (const [x, y] of inside_corners(button.rect)) {
      filled = filled && same_color(await pixel(page, x, y), button.fill);
    }
    check(filled, `${when}: the ${button.label} button is drawn in its colour`);
  }
  check(same_color(await pixel(page, 100, 100), BLACK), `${when}: the menu's background is black`);
}

async function load_page(page, url, when) {
  await page.goto(url);
  const drawn = await page
    .waitForFunction(() => window.Module && Module.orvendalFrames && Module.orvendalFrames.presented >= 1,
                     {timeout: 15000})
    .then(() => true, () => false);
  return check(drawn, `${when}: a first frame is drawn`);
}

// Whether the element lies wholly inside the window, nothing of it scrolled off.
async function in_view(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return box.left >= 0 && box.top >= 0 && box.right <= document.documentElement.clientWidth &&
           box.bottom <= window.innerHeight && box.width > 0;
  });
}

async function notice(page) {
  return page.$eval('#notice', (element) => {
    const shown = element.getBoundingClientRect();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return {text: element.textContent, visible: !element.hidden,
            over: shown.left <= canvas.left + 1 && shown.right >= canvas.right - 1 &&
                  shown.top <= canvas.top + 1 && shown.bottom >= canvas.bottom - 1};
  });
}

function budget(folder) {
  let raw = 0;
  let gzip = 0;
  const files = fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isFile());
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
  }
  check(raw <= BUDGET_BYTES, `the page's ${files.length} files are ${raw} bytes, at most ${BUDGET_BYTES}`);
  check(gzip <= BUDGET_GZIP_BYTES,
        `the page's files are ${gzip} bytes with gzip -9, at most ${BUDGET_GZIP_BYTES}`);
}

// The last lines of the message area are in the window, and the newest of them in view.
async function expect_last_messages_in_view(page, lines) {
  const shown = await page.$eval('#messages', (element) => {
    const box = element.getBoundingClientRect();
    const line = parseFloat(getComputedStyle(element).lineHeight);
    const visible = Math.min(box.bottom, window.innerHeight) - Math.max(box.top, 0);
    return {lines: Math.floor((visible - 16) / line),
            newest: element.scrollTop + element.clientHeight >= element.scrollHeight - 4,
            overflows: element.scrollHeight > element.clientHeight};
  });
  check(shown.lines >= lines, `at least ${lines} lines of messages are in the window (${shown.lines})`);
  check(shown.newest && shown.overflows, 'the messages scroll on their own to the newest line');
}

async function play(page, url) {
  if (!(await load_page(page, url, 'page loaded'))) return;
  await expect_menu(page, 'menu');
  check(await page.$eval('#keys', (element) => /keypad/.test(element.textContent) &&
                                                /arrow keys/.test(element.textContent)),
        'the page says which keys to use');
  check(await in_view(page, '#canvas'), 'at 1280 by 720 the whole canvas is in view');

  // The menu waits for events: without any, no frame at all; with the mouse moving over the
  // background, frames go on and the unchanged menu is not drawn again.
  await sleep(200);
  const resting = await frames(page);
  await sleep(1000);
  const rested = await frames(page);
  const frames_at_rest = rested.presented + rested.skipped - resting.presented - resting.skipped;
  check(frames_at_rest <= 2, `the menu sleeps until an event (${frames_at_rest} frames in 1 s without one)`);
  for (let step = 0; step < 30; ++step) {
    const point = await on_page(page, 100 + 10 * step, 50);
    await page.mouse.move(point.x, point.y);
    await sleep(33);
  }
  const moved = await frames(page);
  check(moved.presented === rested.presented && moved.skipped - rested.skipped >= 10,
        `an unchanged menu is not redrawn (${moved.presented - rested.presented} drawn, ` +
        `${moved.skipped - rested.skipped} left as they were while the mouse moved)`);

  await click_button(page, MENU[0]);
  check(await canvas_has_keyboard(page),
        'the canvas keeps the keyboard after a click');
  const in_combat = await wait_for_pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y, PLAYER_PANEL.color, 5000);
  if (!check(in_combat, 'a click on Play, at its place on the scaled canvas, shows the combat screen')) return;
  check(same_color(await pixel(page, ENNEMY_PANEL.x, ENNEMY_PANEL.y), ENNEMY_PANEL.color),
        "the combat screen shows the enemy's panel");

  // Pass 10: the spell book. Pass 20: Fire Ball, then the enemy's turn.
  await sleep(500);
  await type(page, ['KeyB']);
  check(await wait_for_line(page, SPELL_BOOK_LINE, 1, 5000), 'B prints the spell book in the page');
  await sleep(300);
  await type(page, ['KeyC', 'ArrowUp', 'ArrowRight', 'ArrowUp']);
  check(await wait_for_line(page, FIRE_BALL_CAST, 1, 5000),
        'C and the arrows cast Fire Ball, whose line appears in the page');
  // The window's own account of the fight is on from the start, as everywhere: its message log
  // under the panels, and the enemy's turn held a moment, its panel marked, before its spell.
  check(await wait_for_pixel(page, ENNEMY_MARK.x, ENNEMY_MARK.y, GOLD, 2000),
        "the enemy's panel is marked for its turn");
  await wait_for_line(page, "Emplialin's turn", 1, 5000);
  check(await lit_pixels(page, LOG_AREA) > 150, "the window's account of the fight is drawn under the panels");
  await expect_last_messages_in_view(page, 5);

  // Pass 30, once the enemy's turn has been shown: Lightning at keypad 1; pass 40: Lightning at
  // the number row's 1.
  check(await wait_for_pixel(page, PLAYER_MARK.x, PLAYER_MARK.y, GOLD, 5000),
        "the mage's turn comes back after the enemy's");
  await type(page, LIGHTNING.concat(['Numpad1']));
  check(await wait_for_line(page, LIGHTNING_CAST, 1, 5000) &&
        (await messages(page)).includes('Emplialin is selected'),
        'keypad 1 chooses the target of Lightning');
  check(await page.evaluate(() => window.scrollY === 0), 'the arrow keys do not scroll the page');
  if (process.env.ORVENDAL_SCREENSHOT) await page.screenshot({path: process.env.ORVENDAL_SCREENSHOT});
  await sleep(300);
  await type(page, LIGHTNING.concat(['Digit1']));
  check(await wait_for_line(page, LIGHTNING_CAST, 2, 5000) &&
        (await wait_for_line(page, 'Emplialin is selected', 2, 1000)),
        "the number row's 1 chooses the target of Lightning");
  await wait_for_line(page, "Emplialin's turn", 2, 5000);

  // Escape until it works (or the combat ends otherwise): the menu is back.
  let menu_back = false;
  for (let attempt = 0; attempt < 20 && !menu_back; ++attempt) {
    await sleep(300);
    await type(page, ['KeyE']);
    menu_back = await wait_for_pixel(page, 530, 267, BLUE, 1000) &&
                !same_color(await pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y), PLAYER_PANEL.color);
  }
  if (!check(menu_back, 'the combat ends and the menu is back')) return;

  await click_button(page, MENU[2]);
  check(await wait_for_status(page, /The game has ended\./, 5000), 'Quit ends the game and the page says so');
  check(/Reload the page/.test(await page.$eval('#status', (element) => element.textContent)),
        'the page says that reloading it starts again');
  const end = await notice(page);
  check(end.visible && end.over && /The game has ended\./.test(end.text) && /Reload the page/.test(end.text),
        `after Quit the canvas says that the game has ended and how to play again ("${end.text}")`);

  if (await load_page(page, url, 'page reloaded')) {
    await expect_menu(page, 'after the reload');
  }
}

// The canvas has the focus at load: a key before any click reaches the game.
async function first_key(page, url) {
  if (!(await load_page(page, url, 'a fresh page'))) return;
  check(await canvas_has_keyboard(page),
        'the canvas has the keyboard at load');
  await type(page, ['Escape']);
  check(await wait_for_status(page, /The game has ended\./, 5000),
        'Escape typed before any click reaches the menu, which quits');

  // Tab is the browser's: it takes the keyboard from the game, and a click gives it back.
  if (!(await load_page(page, url, 'a page reloaded'))) return;
  await type(page, ['Tab']);
  check(!(await canvas_has_keyboard(page)) &&
        await wait_for_status(page, /Click the game to give it the keyboard/, 2000),
        'Tab moves the focus off the canvas, and the status line says how to give it back');
  await click_at(page, 100, 100);
  check(await canvas_has_keyboard(page) &&
        await wait_for_status(page, /The game has the keyboard/, 2000),
        'a click on the canvas gives it the keyboard back');
}

async function fitted(page, url) {
  await page.setViewport({width: 800, height: 600});
  if (!(await load_page(page, url, 'at 800 by 600'))) return;
  const sideways = await page.evaluate(() => document.documentElement.scrollWidth -
                                             document.documentElement.clientWidth);
  check(sideways <= 0, `at 800 by 600 the page does not scroll sideways (${sideways} px too wide)`);
  const box = await canvas_box(page);
  check(box.x >= 0 && box.x + box.width <= 800 && Math.abs(box.width - 2 * box.height) <= 1,
        `at 800 by 600 the canvas fits the window in the game's shape (${box.width} by ${box.height})`);
  await expect_menu(page, 'at 800 by 600');

  // The menu waits for a click, and draws nothing of itself: the page draws it again.
  await page.setViewport({width: 1920, height: 1080});
  await sleep(300);
  const grown = await canvas_box(page);
  check(grown.width > GAME_WIDTH && grown.pixelWidth === Math.round(grown.width),
        `in a larger window the canvas grows past the game's size (${grown.width} by ${grown.height})`);
  await expect_menu(page, 'the window grown to 1920 by 1080');
}

async function sharp(page, url) {
  await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 2});
  if (!(await load_page(page, url, 'at a pixel ratio of 2'))) return;
  const box = await canvas_box(page);
  check(Math.abs(box.pixelWidth - 2 * box.width) <= 1 && Math.abs(box.pixelHeight - 2 * box.height) <= 1,
        `at a pixel ratio of 2 the backing store is twice the displayed size (${box.pixelWidth} by ` +
        `${box.pixelHeight} for ${box.width} by ${box.height})`);
  await expect_menu(page, 'at a pixel ratio of 2');
}

async function tap_key(page, label) {
  const buttons = await page.$$('#pad button');
  for (const button of buttons) {
    if ((await button.evaluate((element) => element.textContent)) === label) {
      await button.tap();
      await sleep(150);
      return true;
    }
  }
  return false;
}

async function phone(page, url) {
  await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
  if (!(await load_page(page, url, 'on a phone held upright'))) return;
  check(await in_view(page, '#canvas'), 'on a phone held upright the whole canvas is in view');
  await expect_menu(page, 'on a phone');
  const pad = await page.$$eval('#pad button', (buttons) => buttons.map((button) => {
    const box = button.getBoundingClientRect();
    return {label: button.textContent, width: box.width, height: box.height,
            inView: box.top >= 0 && box.bottom <= window.innerHeight};
  }));
  check(JSON.stringify(pad.map((button) => button.label)) === JSON.stringify(PAD_LABELS),
        `the pad has the game's keys: ${pad.map((button) => button.label).join(' ')}`);
  check(pad.length > 0 && pad.every((button) => button.width >= 44 && button.height >= 44 && button.inView),
        'each key of the pad is at least 44 by 44 CSS pixels, and in view');
  const size = await page.$eval('#messages', (element) => parseFloat(getComputedStyle(element).fontSize));
  check(size >= 14, `the messages are shown in the page at ${size} CSS pixels`);

  const play_button = await on_page(page, ...middle(MENU[0]));
  await page.touchscreen.tap(play_button.x, play_button.y);
  if (!check(await wait_for_pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y, PLAYER_PANEL.color, 5000),
             'a tap on Play shows the combat screen')) return;
  await sleep(500);
  await tap_key(page, 'B');
  check(await wait_for_line(page, SPELL_BOOK_LINE, 1, 5000), "the pad's B prints the spell book");
  check(await canvas_has_keyboard(page),
        'the canvas keeps the keyboard when a key of the pad is tapped');
  await sleep(300);
  for (const label of ['C', 'Up', 'Right', 'Up']) await tap_key(page, label);
  check(await wait_for_line(page, FIRE_BALL_CAST, 1, 5000), 'C and the arrows of the pad cast Fire Ball');

  await page.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true});
  await sleep(300);
  check(await in_view(page, '#canvas') && await in_view(page, '#pad'),
        'held sideways (844 by 390) the canvas and the pad are in view');
  check(await lit_pixels(page, {x: 0, y: 0, width: GAME_WIDTH, height: GAME_HEIGHT}) > 1000,
        'held sideways the combat screen is drawn again at its new size');
}

// Every screen (menu, controls, combat) drawn with the page's font and with the whole one.
async function screens(page, url) {
  const seen = {};
  if (!(await load_page(page, url, 'screens'))) return seen;
  await settled(page);
  seen.menu = await canvas_hash(page);
  await click_button(page, MENU[1]);
  await sleep(300);
  await settled(page);
  seen.controls = await canvas_hash(page);
  await load_page(page, url, 'screens');
  await click_button(page, MENU[0]);
  await wait_for_pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y, PLAYER_PANEL.color, 5000);
  await settled(page);
  seen.combat = await canvas_hash(page);
  return seen;
}

async function same_pixels_as_whole_font(browser, folder, whole_font) {
  if (!check(fs.existsSync(whole_font), `the whole font is at ${whole_font}`)) return;
  const cut = await serve(folder);
  const whole = await serve(folder, {instead: {'DejaVuSans.ttf': whole_font}});
  try {
    const page = await browser.newPage();
    const with_cut = await screens(page, cut.url);
    const with_whole = await screens(page, whole.url);
    for (const screen of ['menu', 'controls', 'combat']) {
      check(with_cut[screen] !== undefined && with_cut[screen] === with_whole[screen],
            `the ${screen} screen has the same pixels with the page's font as with the whole font ` +
            `(${with_cut[screen]}, ${with_whole[screen]})`);
    }
    await page.close();
  } finally {
    cut.close();
    whole.close();
  }
}

async function expect_reason(page, when, pattern) {
  const said = await wait_for_status(page, pattern, 10000);
  const status = await page.$eval('#status', (element) => element.textContent);
  check(said && status.includes(ADVICE), `${when}: the status line says why and what to do ("${status}")`);
  const shown = await notice(page);
  check(shown.visible && shown.over && pattern.test(shown.text) && shown.text.includes(ADVICE),
        `${when}: the canvas says it too`);
}

async function cannot_start(browser, folder) {
  const page = await browser.newPage();
  await page.goto('file://' + path.join(folder, 'index.html'));
  await expect_reason(page, 'opened as a file', /file:\/\//);
  for (const name of ['combat-orvendal.wasm', 'DejaVuSans.ttf']) {
    const server = await serve(folder, {missing: [name]});
    try {
      await page.goto(server.url);
      await expect_reason(page, `without ${name}`, new RegExp(name.replace('.', '\\.') + '.*404'));
    } finally {
      server.close();
    }
  }
  await page.close();
}

// A page of its own for each run, its console's errors kept.
async function on_new_page(browser, errors, run) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  try {
    await run(page);
  } finally {
    await page.close();
  }
}

// ---- the whole game without the mouse, and what the page's live regions announce ----

// A pixel inside Back, blue while the Options screen is shown.
const OPTIONS_BACK = {x: 580, y: 548};

async function announced(page) {
  return page.$eval('#speech', (element) => Array.from(element.childNodes, (line) => line.textContent));
}

// Whether the speech region announces a text that begins so within the time.
async function wait_to_announce(page, start, ms) {
  const end = Date.now() + ms;
  do {
    if ((await announced(page)).some((text) => text.startsWith(start))) return true;
    await sleep(50);
  } while (Date.now() < end);
  return false;
}

// Whether the canvas has the keyboard's focus.
function canvas_has_keyboard(page) {
  return page.evaluate(() => document.activeElement === document.getElementById('canvas'));
}

// The keyboard reaches the canvas as a player without a mouse reaches it: the page gives it the
// focus at load, else Tab reaches it.
async function focus_canvas_by_keyboard(page) {
  for (let tab = 0; tab < 5 && !(await canvas_has_keyboard(page)); ++tab) {
    await page.keyboard.press('Tab');
  }
  return canvas_has_keyboard(page);
}

async function play_by_keyboard(page, url) {
  if (!(await load_page(page, url, 'keyboard: page loaded'))) return;
  check(await page.$eval('#canvas', (canvas) => canvas.getAttribute('role') === 'application' &&
                                                 /H/.test(canvas.getAttribute('aria-label') || '')),
        'keyboard: the canvas has a role and a label that names the help key');
  if (!check(await focus_canvas_by_keyboard(page), 'keyboard: the canvas has the keyboard without a click')) return;
  // A page cannot tell whether a screen reader runs: its speech is on, in its live region.
  check(await wait_to_announce(page, 'Main menu. Play, 1 of 3', 5000), 'keyboard: the menu is announced');
  await type(page, ['ArrowDown']);
  check(await wait_to_announce(page, 'Options, 2 of 3', 5000), 'keyboard: the focus move is announced');
  await type(page, ['ArrowUp', 'Enter']);
  if (!check(await wait_for_pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y, PLAYER_PANEL.color, 5000),
             'keyboard: Enter on Play starts a combat')) return;
  check(await wait_to_announce(page, 'Your turn: B, ', 5000), "keyboard: the turn's prompt is announced");
  await type(page, ['KeyH']);
  check(await wait_to_announce(page, 'Your turn. Odric le dieu: health 50 of 50', 5000),
        'keyboard: H announces where the player is');
  await type(page, ['KeyC', 'ArrowUp', 'ArrowRight', 'ArrowUp']);
  check(await wait_for_line(page, FIRE_BALL_CAST, 1, 5000), 'keyboard: Fire Ball is cast');
  check(!(await announced(page)).includes(FIRE_BALL_CAST),
        "keyboard: the game's own lines are left to the message area, not announced twice");
  let fallen = false;
  for (let pass = 0; pass < 200 && !fallen; ++pass) {
    await type(page, ['KeyI']);
    fallen = (await messages(page)).includes('You are dead');
  }
  if (!check(fallen, 'keyboard: passing until the mage falls ends the combat in a defeat')) return;
  if (!check(await wait_for_pixel(page, 530, 267, BLUE, 5000), 'keyboard: the menu is back')) return;
  await type(page, ['ArrowDown', 'Enter']);
  check(await wait_for_pixel(page, OPTIONS_BACK.x, OPTIONS_BACK.y, BLUE, 5000),
        'keyboard: Down Enter opens Options');
  await type(page, ['Backspace']);
  check(await wait_for_pixel(page, 530, 267, BLUE, 5000), 'keyboard: Backspace comes back to the menu');
  await type(page, ['ArrowDown', 'Enter']);
  check(await wait_for_status(page, /The game has ended\./, 5000),
        'keyboard: Down Enter from Options quits the game');
}

async function main() {
  const folder = path.resolve(process.argv[2] || '.');
  const whole_font = process.argv[3] || '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.log(`browser test: no index.html in ${folder}`);
    process.exit(1);
  }
  budget(folder);
  const server = await serve(folder);
  const args = ['--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: {width: 1280, height: 720}});
  const errors = [];
  try {
    await on_new_page(browser, errors, (page) => play(page, server.url));
    await on_new_page(browser, errors, (page) => first_key(page, server.url));
    await on_new_page(browser, errors, (page) => fitted(page, server.url));
    await on_new_page(browser, errors, (page) => sharp(page, server.url));
    await on_new_page(browser, errors, (page) => phone(page, server.url));
    await on_new_page(browser, errors, (page) => play_by_keyboard(page, server.url));
    await same_pixels_as_whole_font(browser, folder, whole_font);
    await cannot_start(browser, folder);
  } finally {
    await browser.close();
    server.close();
  }
  check(errors.length === 0, `no error on the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  if (failures.length > 0) {
    console.log(`browser test: ${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('browser test: every check passed');
}

main().catch((error) => {
  console.log(`browser test: ${error.stack || error}`);
  process.exit(1);
});
