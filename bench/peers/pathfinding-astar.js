// Times pathfinding's AStarFinder on every problem of the grid benchmark files in a folder and
// prints the table beside Kestrow's figures from a Google Benchmark JSON report.
//   node pathfinding-astar.js MAPS_FOLDER KESTROW_JSON
'use strict';
const fs = require('fs');
const path = require('path');
const PF = require('pathfinding');

const [folder, kestrowJson] = process.argv.slice(2);
const kRuns = 5;  // timed passes over each map's problems after one untimed pass; the median counts

function readMap(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const height = Number(lines[1].split(' ')[1]);
  const width = Number(lines[2].split(' ')[1]);
  const matrix = [];
  for (let y = 0; y < height; ++y) matrix.push(Array.from(lines[4 + y].slice(0, width), ch => (ch === '.' ? 0 : 1)));
  return new PF.Grid(width, height, matrix);
}

function readProblems(file) {
  return fs.readFileSync(file, 'utf8').split('\n').slice(1).filter(l => l.trim()).map(l => {
    const f = l.split('\t');
    return { sx: Number(f[4]), sy: Number(f[5]), gx: Number(f[6]), gy: Number(f[7]), optimum: Number(f[8]) };
  });
}

function pathCost(p) {
  let cost = 0;
  for (let i = 1; i < p.length; ++i) cost += p[i][0] !== p[i - 1][0] && p[i][1] !== p[i - 1][1] ? Math.SQRT2 : 1;
  return cost;
}

// Milliseconds for one pass over the problems, clones excluded; counts costs off the optimum.
function pass(grid, problems, finder, check) {
  let ms = 0, wrong = 0;
  for (const p of problems) {
    const g = grid.clone();
    const t0 = process.hrtime.bigint();
    const found = finder.findPath(p.sx, p.sy, p.gx, p.gy, g);
    ms += Number(process.hrtime.bigint() - t0) / 1e6;
    if (check && Math.abs(pathCost(found) - p.optimum) > 1e-5 * Math.max(1, p.optimum)) ++wrong;
  }
  return { ms, wrong };
}

const kestrow = {};
for (const b of JSON.parse(fs.readFileSync(kestrowJson, 'utf8').replace(/\bNaN\b/g, 'null')).benchmarks)
  if (b.aggregate_name === 'median') kestrow[b.run_name.replace(/^BM_AStar\//, '')] = b.problem * 1e3;

const finder = new PF.AStarFinder({ diagonalMovement: PF.DiagonalMovement.OnlyWhenNoObstacles, heuristic: PF.Heuristic.octile });
console.log('map        problems  Kestrow A* ms/problem  pathfinding ms/problem  ratio  peer paths off the optimum');
for (const file of fs.readdirSync(folder).filter(f => f.endsWith('.map')).sort()) {
  const name = path.basename(file, '.map');
  const grid = readMap(path.join(folder, file));
  const problems = readProblems(path.join(folder, file + '.scen'));
  const { wrong } = pass(grid, problems, finder, true);
  const times = [];
  for (let r = 0; r < kRuns; ++r) times.push(pass(grid, problems, finder, false).ms / problems.length);
  times.sort((a, b) => a - b);
  const peer = times[Math.floor(kRuns / 2)];
  const ours = kestrow[name];
  console.log(`${name.padEnd(10)} ${String(problems.length).padStart(8)}  ${ours.toFixed(3).padStart(21)}  ` +
              `${peer.toFixed(3).padStart(22)}  ${(peer / ours).toFixed(1).padStart(5)}  ${String(wrong).padStart(5)}`);
}
