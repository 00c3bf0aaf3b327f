#!/usr/bin/env bash
# Draws Norvane's program icon (a rounded square in the default skin colour with a white "N") at the sizes Windows
# asks for and writes src/app/Norvane.ico. The same picture is drawn at run time by src/app/main/AppIcon.cpp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=()
for size in 16 24 32 48 64 256; do
    s=$size
    r=$(( s / 4 > 2 ? s / 4 : 2 ))
    w=$(( s / 16 > 1 ? s / 16 : 1 ))
    stroke=$(( s / 7 > 1 ? s / 7 : 1 ))
    x0=$(( s * 27 / 100 )); x1=$(( s * 73 / 100 ))
    y0=$(( s * 24 / 100 )); y1=$(( s * 76 / 100 ))
    convert -size "${s}x${s}" xc:none \
        -fill '#4D92D9' -stroke white -strokewidth "$w" \
        -draw "roundrectangle $(( w / 2 )),$(( w / 2 )) $(( s - 1 - w / 2 )),$(( s - 1 - w / 2 )) $r,$r" \
        -stroke none -fill white \
        -draw "rectangle $x0,$y0 $(( x0 + stroke - 1 )),$(( y1 - 1 ))" \
        -draw "rectangle $(( x1 - stroke )),$y0 $(( x1 - 1 )),$(( y1 - 1 ))" \
        -draw "polygon $x0,$y0 $(( x0 + stroke )),$y0 $x1,$y1 $(( x1 - stroke )),$y1" \
        "PNG32:$tmp/icon-$s.png"
    frames+=("$tmp/icon-$s.png")
done
convert "${frames[@]}" src/app/Norvane.ico
echo "Wrote src/app/Norvane.ico"
