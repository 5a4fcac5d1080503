// The peer side of bench_prepared_peer: answers its requests on standard input, one per line,
// with l1-path-finder, and times each search itself.
//   map NAME HEIGHT WIDTH, then HEIGHT rows of '.' (free) and '@' (wall)
//       -> "ready PREPARE_MS"
//   q START_ROW START_COL END_ROW END_COL
//       -> "LENGTH MICROSECONDS" (LENGTH -1 when there is no path); the search writes its path
//          into an array, as Kestrow's writes its own
'use strict';
const readline = require('readline');
const ndarray = require('ndarray');
const createPlanner = require('l1-path-finder');

let planner = null;
let pending = null;  // the map being read
const path = [];
const lines = readline.createInterface({ input: process.stdin });
lines.on('line', line => {
  if (pending) {
    const { rows, width } = pending;
    const r = pending.read++;
    for (let c = 0; c < width; ++c) rows[r * width + c] = line.charCodeAt(c) === 46 ? 0 : 1;
    if (pending.read === pending.height) {
      const t0 = process.hrtime.bigint();
      planner = createPlanner(ndarray(rows, [pending.height, width]));
      const ms = Number(process.hrtime.bigint() - t0) / 1e6;
      pending = null;
      process.stdout.write(`ready ${ms}\n`);
    }
    return;
  }
  const f = line.split(' ');
  if (f[0] === 'map') {
    const height = Number(f[2]), width = Number(f[3]);
    pending = { height, width, read: 0, rows: new Uint8Array(height * width) };
  } else if (f[0] === 'q') {
    path.length = 0;
    const t0 = process.hrtime.bigint();
    const length = planner.search(Number(f[1]), Number(f[2]), Number(f[3]), Number(f[4]), path);
    const us = Number(process.hrtime.bigint() - t0) / 1e3;
    process.stdout.write(`${Number.isFinite(length) ? length : -1} ${us}\n`);
  }
});
