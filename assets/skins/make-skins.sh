#!/bin/bash
# Builds the skin archives of data/Skins/ from the style sheets here: draws each skin's images with
# ImageMagick and zips them with the sheet. Run again after editing a sheet or a colour below.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$here/../../data/Skins" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# button FILE TOP BOTTOM BORDER [W H R]: a rounded gradient plate with a one-pixel border.
button() {
  local f=$1 top=$2 bottom=$3 border=$4 w=${5:-40} h=${6:-24} r=${7:-5}
  convert -size ${w}x${h} gradient:"$top"-"$bottom" \
    \( -size ${w}x${h} xc:black -fill white -draw "roundrectangle 0,0 $((w-1)),$((h-1)) $r,$r" \) \
    -alpha off -compose CopyOpacity -composite \
    -fill none -stroke "$border" -draw "roundrectangle 0,0 $((w-1)),$((h-1)) $r,$r" "$f"
}
# bar FILE TOP BOTTOM [H]: a vertical gradient strip for tool bars and menu bars.
bar() { convert -size 8x${4:-32} gradient:"$2"-"$3" "$1"; }
# check FILE BG BORDER [MARK]: a check-box indicator, ticked when MARK is given.
check() {
  local f=$1 bg=$2 border=$3 mark=${4:-}
  if [ -n "$mark" ]; then
    convert -size 14x14 xc:"$bg" -fill none -stroke "$border" -draw "rectangle 0,0 13,13" \
      -stroke "$mark" -strokewidth 2 -draw "polyline 3,7 6,10 11,3" "$f"
  else
    convert -size 14x14 xc:"$bg" -fill none -stroke "$border" -draw "rectangle 0,0 13,13" "$f"
  fi
}
heart() {  # heart FILE SIZE FILL
  local f=$1 s=$2 c=$3
  convert -size 64x64 xc:none -fill "$c" -draw "path 'M 32,58 C 4,36 2,18 16,10 C 24,6 30,10 32,16 C 34,10 40,6 48,10 C 62,18 60,36 32,58 Z'" \
    -resize ${s}x${s} "$f"
}

skin() {  # skin NAME: zips NAME/skin.qss with the images drawn into $work/NAME
  local name=$1 dir="$work/$1"
  cp "$here/$name/skin.qss" "$dir/"
  rm -f "$out/$name.zip"
  (cd "$dir" && zip -q -X -9 "$out/$name.zip" skin.qss *.png)
}

# Spy_Spy: slate blue panels, navy chrome, steel buttons, a striped status bar.
d="$work/Spy_Spy"; mkdir -p "$d"
bar "$d/toolbar.png" '#a3aee0' '#5d69a6'
bar "$d/menubar.png" '#3a467e' '#232c5a' 24
button "$d/button.png" '#e3e7f5' '#a9b3d9' '#2c3766'
button "$d/button_hover.png" '#f4f6ff' '#c2cbef' '#1d2750'
button "$d/button_pressed.png" '#8f9acb' '#c8cfee' '#1d2750'
button "$d/tab.png" '#9ea9d8' '#7582bd' '#2c3766' 40 24 3
button "$d/tab_selected.png" '#2f3b72' '#4b5898' '#151c40' 40 24 3
check "$d/check_off.png" '#f0f2fb' '#2c3766'
check "$d/check_on.png" '#f0f2fb' '#2c3766' '#c21b1b'
convert -size 12x12 xc:'#2b3566' -stroke '#3f4b85' -strokewidth 3 -draw 'line 0,12 12,0' -draw 'line -6,12 6,0' -draw 'line 6,12 18,0' "$d/stripes.png"
skin Spy_Spy

# Bikini_Bikini2: white panels, turquoise water and coral accents, a wave on the tool bars.
d="$work/Bikini_Bikini2"; mkdir -p "$d"
convert -size 64x32 xc:'#e9fbfd' -fill '#bff0f6' -draw "path 'M 0,22 Q 16,14 32,22 T 64,22 L 64,32 L 0,32 Z'" \
  -fill none -stroke '#19b5c8' -strokewidth 1.5 -draw "path 'M 0,22 Q 16,14 32,22 T 64,22'" "$d/toolbar.png"
bar "$d/menubar.png" '#19b5c8' '#0f93a6' 24
button "$d/button.png" '#ffffff' '#d9f6fa' '#19b5c8' 40 24 11
button "$d/button_hover.png" '#ffe6ee' '#ffc2d3' '#ff6f91' 40 24 11
button "$d/button_pressed.png" '#ff9db5' '#ff6f91' '#d94a6d' 40 24 11
button "$d/tab.png" '#f2fcfd' '#d5f3f7' '#7fd5df' 40 24 8
button "$d/tab_selected.png" '#ff8aa6' '#ff6f91' '#d94a6d' 40 24 8
check "$d/check_off.png" '#ffffff' '#19b5c8'
check "$d/check_on.png" '#ffffff' '#19b5c8' '#ff6f91'
skin Bikini_Bikini2

# Co_Co: cream panels, coffee-brown chrome and status bar.
d="$work/Co_Co"; mkdir -p "$d"
bar "$d/toolbar.png" '#f6efd9' '#d9c89b'
bar "$d/menubar.png" '#5a3e26' '#3e2916' 24
button "$d/button.png" '#fbf6e6' '#e0cfa0' '#6b4a2b'
button "$d/button_hover.png" '#fffaf0' '#ecdcb0' '#4a3320'
button "$d/button_pressed.png" '#cdb47c' '#ecdcb0' '#4a3320'
button "$d/tab.png" '#eadfbd' '#d6c497' '#8a6a45' 40 24 4
button "$d/tab_selected.png" '#7a5533' '#5a3e26' '#3e2916' 40 24 4
check "$d/check_off.png" '#fbf6e6' '#6b4a2b'
check "$d/check_on.png" '#fbf6e6' '#6b4a2b' '#6b4a2b'
skin Co_Co

# Valentine_BigHeart: red panels, deep-red chrome, hearts on the tool bars and as check marks.
d="$work/Valentine_BigHeart"; mkdir -p "$d"
heart "$work/h.png" 14 '#ffd0da'
convert -size 28x32 gradient:'#ff8da1'-'#e43a58' "$work/h.png" -geometry +7+9 -composite "$d/toolbar.png"
bar "$d/menubar.png" '#c01a40' '#8c0f2c' 24
button "$d/button.png" '#ffe3e9' '#ff9fb1' '#8c0f2c' 40 24 9
button "$d/button_hover.png" '#fff3f6' '#ffc0cc' '#8c0f2c' 40 24 9
button "$d/button_pressed.png" '#ff7a93' '#ffc0cc' '#8c0f2c' 40 24 9
button "$d/tab.png" '#ff9aac' '#f06b84' '#a3163a' 40 24 6
button "$d/tab_selected.png" '#fff0f3' '#ffd0da' '#a3163a' 40 24 6
convert -size 14x14 xc:'#fff0f3' -fill none -stroke '#8c0f2c' -draw 'rectangle 0,0 13,13' "$d/check_off.png"
heart "$work/h2.png" 12 '#c01a40'
convert "$d/check_off.png" "$work/h2.png" -geometry +1+1 -composite "$d/check_on.png"
skin Valentine_BigHeart

# Opera_ShadowGuard: grey panels, charcoal chrome with a shadow line, dark selected tabs.
d="$work/Opera_ShadowGuard"; mkdir -p "$d"
bar "$d/toolbar.png" '#d2d2d2' '#9c9c9c'
convert -size 8x24 gradient:'#4a4a4a'-'#262626' -fill '#111111' -draw 'line 0,23 8,23' "$d/menubar.png"
button "$d/button.png" '#e6e6e6' '#a8a8a8' '#3a3a3a'
button "$d/button_hover.png" '#f4f4f4' '#bdbdbd' '#202020'
button "$d/button_pressed.png" '#8c8c8c' '#bdbdbd' '#202020'
button "$d/tab.png" '#bcbcbc' '#9a9a9a' '#4a4a4a' 40 24 3
button "$d/tab_selected.png" '#4a4a4a' '#2c2c2c' '#111111' 40 24 3
check "$d/check_off.png" '#e6e6e6' '#3a3a3a'
check "$d/check_on.png" '#e6e6e6' '#3a3a3a' '#1a1a1a'
skin Opera_ShadowGuard

# App_Skins: the program's own elements, in the colours of whatever palette is in force.
d="$work/App_Skins"; mkdir -p "$d"
# Its image is kept beside its sheet: the program also carries both unpacked (SkinLibrary).
cp "$here/App_Skins/pagemark.png" "$d/"
skin App_Skins
echo "skins written to $out"
