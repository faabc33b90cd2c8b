// What the web page costs, in headless Chromium from a server of its own on 127.0.0.1:
//   - the size of the page's folder (every file the page loads, the font included), raw and
//     with gzip -9,
//   - the first frame: from the start of the page's navigation to the first frame the game
//     drew on the canvas (the page's own performance mark), over LOADS loads with the cache
//     off, on the local server as it is and through Chromium's network emulation at 10 Mbit/s
//     with a round trip of 40 ms (the server sends the files as they are, uncompressed),
//   - CPU of one core over SECONDS_SHOWN seconds in the menu, then in the player's first
//     turn after a click on Play, MENU_SETTLE_SECONDS (3) and TURN_SETTLE_SECONDS (1) after
//     each screen is up (the first seconds of a page, and those after the combat's code first
//     runs, compile its WebAssembly again, optimised): the scheduler's time
//     (/proc/PID/task/*/schedstat, nanoseconds) of every process of Chromium, the browser and
//     its renderer, GPU and utility processes together.
// Then, for comparison, a page that only wakes 60 times a second. Reports, never fails on a figure.
//   node bench/measure_web.js [PAGE_FOLDER]     (default build/web/page; cmake --preset web)
// LOADS, SECONDS_SHOWN, MENU_SETTLE_SECONDS and TURN_SETTLE_SECONDS change the number of
// loads, the length of a reading and the times the screens are left before their own.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'system', 'web', 'node_modules',
                                   'puppeteer-core'));

const CHROMIUM = process.env.ORVENDAL_CHROMIUM || '/usr/bin/chromium';
const SECONDS_SHOWN = Number(process.env.SECONDS_SHOWN || 10);
const LOADS = Number(process.env.LOADS || 5);
// How long the menu and the turn are left before their readings, in seconds.
const MENU_SETTLE_SECONDS = Number(process.env.MENU_SETTLE_SECONDS || 3);
const TURN_SETTLE_SECONDS = Number(process.env.TURN_SETTLE_SECONDS || 1);
// Chromium's network emulation: 10 Mbit/s each way (in bytes a second), 40 ms of round trip.
const SLOW_NETWORK = {download: 10e6 / 8, upload: 10e6 / 8, latency: 40};
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.ttf': 'font/ttf'};
// The centre of "Play" and a corner of the player's panel, at 1200 by 600.
const PLAY = {x: 600, y: 300};
const PLAYER_PANEL = {x: 243, y: 93};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// For comparison: a page that does nothing but wake 60 times a second, as the game's frames do.
const TIMER_PAGE = '<!DOCTYPE html><canvas width="1200" height="600"></canvas>' +
                   '<script>(function tick() { setTimeout(tick, 16); })();</script>';

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    if (name === 'timer-only.html') {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end(TIMER_PAGE);
      return;
    }
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((listening) => server.listen(0, '127.0.0.1', () => listening(server)));
}

// The process and every process below it.
function process_tree(root) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch (error) {
      // The process ended meanwhile.
    }
  }
  const tree = new Set([root]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (!tree.has(pid) && tree.has(parent)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree];
}

// Nanoseconds on a CPU of every thread of the processes, so far.
function cpu_ns(pids) {
  let total = 0;
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch (error) {
      continue;
    }
    for (const task of tasks) {
      try {
        total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      } catch (error) {
        // The thread ended meanwhile.
      }
    }
  }
  return total;
}

// The time the page's own main thread spent on tasks so far, in seconds (Chromium's
// Performance.getMetrics): what the page itself costs, Chromium's other work left out.
async function page_task_seconds(client) {
  const {metrics} = await client.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

async function cpu_percent(browser_pid, client) {
  const pids = process_tree(browser_pid);
  const start = cpu_ns(pids);
  const page_start = await page_task_seconds(client);
  const started = process.hrtime.bigint();
  await sleep(SECONDS_SHOWN * 1000);
  const used = cpu_ns(pids) - start;
  const elapsed = Number(process.hrtime.bigint() - started);
  const page_ms = 1000 * (await page_task_seconds(client) - page_start);
  return {percent: (100 * used) / elapsed, processes: pids.length, page_ms};
}

function reading(what, cpu) {
  return `${what}, ${SECONDS_SHOWN} s: ${cpu.percent.toFixed(2)} % of one core ` +
         `(${cpu.processes} Chromium processes; the page's main thread ${cpu.page_ms.toFixed(1)} ms)`;
}

async function first_frame_ms(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.orvendalFirstFrame !== undefined,
                             {timeout: 15000});
  return page.evaluate(() => ({
    frame: Module.orvendalFirstFrame,
    load: performance.getEntriesByType('navigation')[0].loadEventEnd,
  }));
}

// A pixel given at 1200 by 600, wherever the page shows the canvas and at whatever size.
async function pixel(page, x, y) {
  return page.evaluate((px, py) => {
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / 1200;
    return Array.from(canvas.getContext('2d').getImageData(Math.floor(px * scale),
                                                           Math.floor(py * scale), 1, 1).data.slice(0, 3));
  }, x, y);
}

async function main() {
  const folder = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'page'));
  const files = fs.readdirSync(folder).map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    return [name, bytes.length, zlib.gzipSync(bytes, {level: 9}).length];
  });
  const total = files.reduce((sum, [, size]) => sum + size, 0);
  const gzip = files.reduce((sum, [, , size]) => sum + size, 0);
  console.log(`page folder ${folder}:`);
  for (const [name, size, packed] of files) console.log(`  ${name}: ${size} bytes, ${packed} with gzip -9`);
  console.log(`  in all: ${total} bytes, ${gzip} with gzip -9`);

  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: {width: 1280, height: 720}});
  try {
    console.log(`${await browser.version()}, headless`);
    const page = await browser.newPage();
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');
    await page.setCacheEnabled(false);
    for (const [network, conditions] of [['local', null], ['10 Mbit/s, 40 ms', SLOW_NETWORK]]) {
      await page.emulateNetworkConditions(conditions);
      const loads = [];
      for (let load = 0; load < LOADS; ++load) loads.push(await first_frame_ms(page, url));
      const frames = loads.map((l) => l.frame).sort((a, b) => a - b);
      console.log(`first frame after navigation start, ${network}, ${LOADS} loads: ` +
                  `${frames.map((f) => f.toFixed(1)).join(', ')} ms ` +
                  `(median ${frames[Math.floor(LOADS / 2)].toFixed(1)}; load event at ` +
                  `${loads.map((l) => l.load.toFixed(1)).join(', ')} ms)`);
    }
    await page.emulateNetworkConditions(null);

    // A load of its own for the menu's reading, once the earlier pages' processes are gone.
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.orvendalFirstFrame !== undefined);
    await sleep(MENU_SETTLE_SECONDS * 1000);
    console.log(reading('menu', await cpu_percent(browser.process().pid, client)));

    const box = await (await page.$('#canvas')).boundingBox();
    const scale = box.width / 1200;
    await page.mouse.click(box.x + PLAY.x * scale, box.y + PLAY.y * scale, {delay: 50});
    const end = Date.now() + 5000;
    while (Date.now() < end && (await pixel(page, PLAYER_PANEL.x, PLAYER_PANEL.y))[2] !== 241) {
      await sleep(20);
    }
    await sleep(TURN_SETTLE_SECONDS * 1000);
    console.log(reading("player's turn", await cpu_percent(browser.process().pid, client)));
    const counts = await page.evaluate(() => Module.orvendalFrames);
    console.log(`frames since the last load: ${counts.presented} drawn, ${counts.skipped} left as they were`);

    await page.goto(url + 'timer-only.html');
    await sleep(3000);
    console.log(reading('a page with only a 60 Hz timer', await cpu_percent(browser.process().pid, client)));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
