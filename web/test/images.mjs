// Frames as the tests handle them: RGB rows top first. Reads the native capture tool's PPM
// files, writes PNG (for the side-by-side pictures) and compares two frames.
import fs from 'node:fs';
import zlib from 'node:zlib';

export function readPpm(path) {
  const data = fs.readFileSync(path);
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(data[at]))) at++;
    if (data[at] === 0x23) { while (data[at] !== 0x0a) at++; continue; }
    let token = '';
    while (!/\s/.test(String.fromCharCode(data[at]))) token += String.fromCharCode(data[at++]);
    header.push(token);
  }
  if (header[0] !== 'P6' || header[3] !== '255') throw new Error(`${path}: not an 8-bit binary PPM`);
  const width = Number(header[1]), height = Number(header[2]);
  return { width, height, rgb: data.subarray(at + 1, at + 1 + width * height * 3) };
}

// RGBA rows bottom first (GL's read-back) to RGB rows top first.
export function fromGl(rgba, width, height) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    const from = (height - 1 - y) * width * 4;
    for (let x = 0; x < width; x++) {
      rgb[(y * width + x) * 3] = rgba[from + x * 4];
      rgb[(y * width + x) * 3 + 1] = rgba[from + x * 4 + 1];
      rgb[(y * width + x) * 3 + 2] = rgba[from + x * 4 + 2];
    }
  }
  return { width, height, rgb };
}

export function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let total = 0, off = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.rgb[i + c] - b.rgb[i + c]);
      total += d;
      if (d > worst) worst = d;
    }
    if (worst > 8) off++;
  }
  return { meanPerChannel: total / a.rgb.length, pixelsOff: off / (a.width * a.height) };
}

export function sideBySide(left, right) {
  const width = left.width + right.width, height = Math.max(left.height, right.height);
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    if (y < left.height) left.rgb.copy(rgb, y * width * 3, y * left.width * 3, (y + 1) * left.width * 3);
    if (y < right.height) right.rgb.copy(rgb, (y * width + left.width) * 3, y * right.width * 3, (y + 1) * right.width * 3);
  }
  return { width, height, rgb };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// Written under a temporary name and renamed, so that a reader never sees half a file.
export function writePng(path, image) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0);
  header.writeUInt32BE(image.height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const rows = Buffer.alloc((image.width * 3 + 1) * image.height);
  for (let y = 0; y < image.height; y++)
    image.rgb.copy(rows, y * (image.width * 3 + 1) + 1, y * image.width * 3, (y + 1) * image.width * 3);
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]);
  fs.writeFileSync(path + '.part', png);
  fs.renameSync(path + '.part', path);
}
