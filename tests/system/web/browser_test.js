// The web page played in headless Chromium, from a server of its own on 127.0.0.1, driven
// through the DevTools protocol (puppeteer-core): the menu on the canvas, a click on Play, the
// spell book, Fire Ball typed on the arrows, targets chosen with keypad 1 and the number
// row's 1, the way back to the menu and Quit, which ends the game until the page is reloaded.
//   node browser_test.js PAGE_FOLDER
// Exits 77 (skipped) without Chromium or puppeteer-core, 1 when a check fails.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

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

// The game's pixels, as the desktop window tests have them: raylib's colours and the
// menu's buttons at 1200 by 600.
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

// Serves the folder's files alone, as any static server would.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1) ||
                 'index.html';
    const file = path.join(folder, path.basename(name));
    if (name.includes('/') || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((listening) => {
    server.listen(0, '127.0.0.1', () => listening(server));
  });
}

async function pixel(page, x, y) {
  return page.evaluate((px, py) => {
    const canvas = document.getElementById('canvas');
    return Array.from(canvas.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3));
  }, x, y);
}

// How many pixels of the canvas's rectangle are not black.
async function lit_pixels(page, x, y, width, height) {
  return page.evaluate((px, py, w, h) => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(px, py, w, h).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] > 16 || data[i + 1] > 16 || data[i + 2] > 16) ++lit;
    }
    return lit;
  }, x, y, width, height);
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

// Keys a tenth of a second apart, each held for 50 ms, as a player types them.
async function type(page, keys) {
  for (const key of keys) {
    await page.keyboard.down(key);
    await sleep(50);
    await page.keyboard.up(key);
    await sleep(50);
  }
}

async function click_at(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + x, box.y + y, {delay: 50});
}

async function click_button(page, button) {
  const [x, y, width, height] = button.rect;
  await click_at(page, x + width / 2, y + height / 2);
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

async function play(page, url) {
  if (!(await load_page(page, url, 'page loaded'))) return;
  await expect_menu(page, 'menu');
  check(await page.$eval('#keys', (element) => /keypad/.test(element.textContent) &&
                                                /arrow keys/.test(element.textContent)),
        'the page says which keys to use');

  // The menu waits for events: without any, no frame at all; with the mouse moving over the
  // background, frames go on and the unchanged menu is not drawn again.
  await sleep(200);
  const resting = await frames(page);
  await sleep(1000);
  const rested = await frames(page);
  const frames_at_rest = rested.presented + rested.skipped - resting.presented - resting.skipped;
  check(frames_at_rest <= 2, `the menu sleeps until an event (${frames_at_rest} frames in 1 s without one)`);
  const box = await (await page.$('#canvas')).boundingBox();
  for (let step = 0; step < 30; ++step) {
    await page.mouse.move(box.x + 100 + 10 * step, box.y + 50);
    await sleep(33);
  }
  const moved = await frames(page);
  check(moved.presented === rested.presented && moved.skipped - rested.skipped >= 10,
        `an unchanged menu is not redrawn (${moved.presented - rested.presented} drawn, ` +
        `${moved.skipped - rested.skipped} left as they were while the mouse moved)`);

  await click_button(page, MENU[0]);
  check(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
        'the click gives the canvas the keyboard');
  const in_combat = await wait_for_pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y, PLAYER_PANEL.color, 5000);
  if (!check(in_combat, 'a click on Play shows the combat screen')) return;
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
  check(await lit_pixels(page, LOG_AREA.x, LOG_AREA.y, LOG_AREA.width, LOG_AREA.height) > 200,
        "the window's account of the fight is drawn under the panels");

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
  const ended = await page
    .waitForFunction(() => /The game has ended\./.test(document.getElementById('status').textContent),
                     {timeout: 5000})
    .then(() => true, () => false);
  check(ended, 'Quit ends the game and the page says so');
  check(/Reload the page/.test(await page.$eval('#status', (element) => element.textContent)),
        'the page says that reloading it starts again');

  if (await load_page(page, url, 'page reloaded')) {
    await expect_menu(page, 'after the reload');
  }
}

async function main() {
  const folder = path.resolve(process.argv[2] || '.');
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.log(`browser test: no index.html in ${folder}`);
    process.exit(1);
  }
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: {width: 1280, height: 720}});
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    await play(page, url);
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
