// Two pictures compared as the picture tests compare frames: a pixel is apart when one of its
// colour channels differs by more than 24 of 255; the pictures match when at most 2 % of the
// pixels are apart.
'use strict';
const fs = require('fs');
const {PNG} = require('pngjs');

const CHANNEL_TOLERANCE = 24;
const MOST_APART = 0.02;

function read(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// The share of pixels apart (0..1); pictures of different sizes are wholly apart.
function apartShare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return 1;
  let apart = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.data[i + c] - b.data[i + c]) > CHANNEL_TOLERANCE) {
        apart++;
        break;
      }
    }
  }
  return apart / (a.width * a.height);
}

function matches(a, b) {
  return apartShare(a, b) <= MOST_APART;
}

module.exports = {read, apartShare, matches, MOST_APART};
