#!/usr/bin/env bash
# Writes the review sheets of the real show into OUT:
#   frames.png      a frame every second, 0 to 90 s, each labelled with its show time
#   moments.png     larger frames at the show's moments
#   soundtrack.png  spectrogram and level curve of the rendered soundtrack, moments marked
#   frames/, soundtrack.wav and levels.txt beside them.
# usage: review.sh CAPTURE SONGRENDER LEVELS MODULE FONT OUT
set -euo pipefail
capture="$1" songrender="$2" levels="$3" module="$4" font="$5" out="$6"

moments=(20 28.5 45.5 53.5 59.5 62.125 62.5 71 78 85.5 91)
show_seconds=91
px_per_second=20

mkdir -p "$out/frames"
rm -f "$out"/frames/*.png

# Frames through the capture path, in a virtual display when there is no display.
seconds=($(seq 0 $((show_seconds - 1))))
moment_ms=()
for m in "${moments[@]}"; do
  ms=$(awk -v s="$m" 'BEGIN { printf "%d", s * 1000 + 0.5 }')
  # The show ends on its first frame at its length; its last frame stands for that moment.
  [ "$ms" -ge $((show_seconds * 1000)) ] && ms=$((show_seconds * 1000 - 16))
  moment_ms+=("$ms")
done
times=()
for s in "${seconds[@]}"; do times+=($((s * 1000))); done
times+=("${moment_ms[@]}")
run_capture=("$capture" --out "$out/frames")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run_capture=(xvfb-run -a -s "-screen 0 640x480x24" "${run_capture[@]}")
fi
"${run_capture[@]}" "${times[@]}" >"$out/capture.log" 2>&1

label_of() { awk -v ms="$1" 'BEGIN { printf "%g s", ms / 1000 }'; }

sheet_args=()
for s in "${seconds[@]}"; do
  file=$(printf "%s/frames/frame-%05d.png" "$out" $((s * 1000)))
  sheet_args+=(-label "$(label_of $((s * 1000)))" "$file")
done
montage -font "$font" -pointsize 12 -background '#101018' -fill '#e0e0e0' "${sheet_args[@]}" \
  -tile 10x -geometry 192x144+3+3 -title "dawnSequence: a frame every second" "$out/frames.png"

moment_args=()
for ms in "${moment_ms[@]}"; do
  moment_args+=(-label "$(label_of "$ms")" "$(printf "%s/frames/frame-%05d.png" "$out" "$ms")")
done
montage -font "$font" -pointsize 14 -background '#101018' -fill '#e0e0e0' "${moment_args[@]}" \
  -tile 4x -geometry 320x240+4+4 -title "dawnSequence: the show's moments" "$out/moments.png"

# The soundtrack: rendered as the show plays it, then seen two ways on one time axis.
"$songrender" "$module" --wav "$out/soundtrack.wav" >"$out/levels.txt"
width=$((show_seconds * px_per_second))
sox "$out/soundtrack.wav" -n trim 0 "$show_seconds" remix - \
  spectrogram -r -x "$width" -y 360 -z 90 -o "$out/spectrogram.png"
"$levels" "$out/soundtrack.wav" "$out/levels.ppm" --seconds "$show_seconds" \
  --px-per-second "$px_per_second" --height 240 "${moments[@]}" >>"$out/levels.txt"

# Ruler: the moments on two staggered lines (some lie close together), seconds below.
marks=() ruler=()
index=0
for m in "${moments[@]}"; do
  x=$(awk -v s="$m" -v k="$px_per_second" 'BEGIN { printf "%d", s * k + 0.5 }')
  line=$((14 + 14 * (index % 2)))
  text_x=$((x > width - 44 ? width - 44 : x + 2))
  marks+=(-draw "line $x,0 $x,359")
  ruler+=(-draw "line $x,$((line - 10)) $x,40" -annotate "+${text_x}+${line}" "$m")
  index=$((index + 1))
done
for s in $(seq 0 10 $((show_seconds - 1))); do
  x=$((s * px_per_second))
  ruler+=(-draw "line $x,42 $x,46" -annotate "+$((x + 2))+56" "${s} s")
done
dbscale=()
for db in 12 24 36 48; do
  dbscale+=(-annotate "+3+$((db * 239 / 60 - 2))" "-$db dB")
done
convert "$out/spectrogram.png" -fill none -stroke '#ffd070' "${marks[@]}" "$out/spectrogram-marked.png"
convert -size "${width}x60" xc:'#101018' -font "$font" -pointsize 12 -fill '#ffd070' -stroke none \
  "${ruler[@]}" "$out/ruler.png"
mogrify -font "$font" -pointsize 11 -fill '#c0c0d0' "${dbscale[@]}" "$out/levels.ppm"
convert -size "${width}x24" xc:'#101018' -font "$font" -pointsize 13 -fill '#e0e0e0' \
  -annotate +4+17 "spectrogram (mono mix, 0 to 22 kHz, 90 dB range)" "$out/caption-spectrum.png"
convert -size "${width}x24" xc:'#101018' -font "$font" -pointsize 13 -fill '#e0e0e0' \
  -annotate +4+17 "level, 50 ms windows: RMS white, peak blue; grid 6 dB from 0 to -60 dBFS, -12 and -24 brighter" \
  "$out/caption-levels.png"
convert "$out/ruler.png" "$out/caption-spectrum.png" "$out/spectrogram-marked.png" "$out/caption-levels.png" \
  "$out/levels.ppm" "$out/ruler.png" -append "$out/soundtrack.png"
rm -f "$out/ruler.png" "$out/caption-spectrum.png" "$out/caption-levels.png" "$out/spectrogram-marked.png" \
  "$out/levels.ppm"

echo "review sheets in $out: frames.png moments.png soundtrack.png (levels in levels.txt)"
