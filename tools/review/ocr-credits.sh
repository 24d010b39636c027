#!/usr/bin/env bash
# Reads the credits back off the real show: captures the frame at the middle of each
# panel's second (drawn with every frame before it, at 60 frames a second), crops the
# panel's part of the screen and runs OCR on it, then prints each expected line with
# what was read. Exits 1 when a line was not read back.
# usage: ocr-credits.sh CAPTURE OUT
# Needs tesseract and ImageMagick (scripts/install-deps.sh test).
set -euo pipefail
capture="$1" out="$2"
mkdir -p "$out"

# Display order: show time of the middle of the second, panel centre (x, y) at depth -10,
# and the lines of the panel, separated by '|'.
panels=(
  "71500 2.5 2 dawn|Sequence"
  "72500 -3 -2 code|ozmirel"
  "73500 -3 2 graphics|tessavine"
  "74500 3 -2 music|hobrenk"
  "75500 3 2 greetings to|glimmerforge|moonbrine|sablewick"
  "76500 -3 1 and to|quillfish union|tundra loom|and you"
  "77500 3 -1 see you|next time|quorvanex"
)

times=()
for p in "${panels[@]}"; do times+=("${p%% *}"); done
run_capture=("$capture" --out "$out")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run_capture=(xvfb-run -a -s "-screen 0 640x480x24" "${run_capture[@]}")
fi
"${run_capture[@]}" "${times[@]}" >"$out/capture.log" 2>&1

missing=0
for p in "${panels[@]}"; do
  read -r ms cx cy lines <<<"$p"
  frame=$(printf "%s/frame-%05d.png" "$out" "$ms")
  # The panel's 6 x 6 square on the 640 x 480 screen (11.05 x 8.28 units at depth -10), clipped.
  geometry=$(awk -v cx="$cx" -v cy="$cy" 'BEGIN {
    sx = 320 / 5.5228; sy = 240 / 4.1421;
    x0 = 320 + (cx - 3) * sx; x1 = 320 + (cx + 3) * sx; y0 = 240 - (cy + 3) * sy; y1 = 240 - (cy - 3) * sy;
    if (x0 < 0) x0 = 0; if (y0 < 0) y0 = 0; if (x1 > 640) x1 = 640; if (y1 > 480) y1 = 480;
    printf "%dx%d+%d+%d", x1 - x0, y1 - y0, x0, y0 }')
  crop="$out/panel-$ms.png"
  # Grey and inverted: the lettering is light on dark, and the OCR reads dark on light best.
  convert "$frame" -crop "$geometry" +repage -scale 200% -colorspace gray -negate "$crop"
  read_back=$(tesseract "$crop" - 2>/dev/null | tr -s ' \n' ' ')
  printf "%.1f s  read: %s\n" "$(awk -v m="$ms" 'BEGIN { print m / 1000 }')" "$read_back"
  IFS='|' read -r -a expected <<<"$lines"
  for line in "${expected[@]}"; do
    if grep -qiF -- "$line" <<<"$read_back"; then
      echo "         ok       $line"
    else
      echo "         MISSING  $line"
      missing=$((missing + 1))
    fi
  done
done
[ "$missing" -eq 0 ]
