// The page's ASYNCIFY takes no call through a pointer for one that may sleep: it is only safe
// while no function that may sleep, or that calls one that may, is called through a pointer.
// Reads ASYNCIFY's own list of the functions that may sleep (the advice printed by a link
// with -sASYNCIFY_ADVISE) and the table of functions called through pointers (wasm-dis of the
// same link, which keeps the functions' names), and fails on any function in both.
//   node asyncify_test.js ADVICE WASM WASM_DIS
'use strict';

const childProcess = require('child_process');
const fs = require('fs');

const [advicePath, wasmPath, wasmDis] = process.argv.slice(2);

// "[asyncify] NAME can change the state due to CALLEE": the functions, not the imports.
const maySleep = new Set();
for (const line of fs.readFileSync(advicePath, 'utf8').split('\n')) {
  const found = /^\[asyncify\] (\S+) can change the state due to /.exec(line);
  if (found) maySleep.add(found[1]);
}
if (!maySleep.has('main')) {
  console.log(`asyncify test: ${advicePath} does not list main among the functions that may ` +
              'sleep: the advice was not read (link with -sASYNCIFY_ADVISE)');
  process.exit(1);
}

const text = childProcess.execFileSync(wasmDis, [wasmPath], {maxBuffer: 256 * 1024 * 1024}).toString();
const throughPointers = new Set();
for (const line of text.split('\n')) {
  if (!line.startsWith(' (elem')) continue;
  for (const token of line.split(/[\s()]+/)) {
    if (token.startsWith('$')) throughPointers.add(token.slice(1));
  }
}
if (throughPointers.size === 0) {
  console.log(`asyncify test: no function table in ${wasmPath}`);
  process.exit(1);
}

const both = [...maySleep].filter((name) => throughPointers.has(name));
console.log(`${maySleep.size} functions may sleep, ${throughPointers.size} are called through pointers`);
if (both.length > 0) {
  console.log('asyncify test: these functions may sleep and are called through pointers, which ' +
              '-sASYNCIFY_IGNORE_INDIRECT does not allow:\n  ' + both.join('\n  '));
  process.exit(1);
}
console.log('asyncify test: no function that may sleep is called through a pointer');
