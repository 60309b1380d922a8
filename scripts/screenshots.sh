#!/usr/bin/env bash
# Makes the README's pictures in docs/ from the real program under Xvfb: the main window with
# the channel grid, the channel editor, the function settings and a page of the report. The
# channels come from a virtual radio that the program reads, as a user would.
#   scripts/screenshots.sh [BUILD_DIR]        (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}

if [[ "${1:-}" == --in-x ]]; then
    # Second half, run inside the X server: drives the program and takes the pictures.
    work=$2 out=$3
    wait_for() { # window title (regular expression) -> window id
        local id=""
        for _ in $(seq 1 120); do
            id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [[ -n "$id" ]] && break
            sleep 0.5
        done
        [[ -n "$id" ]] || { echo "screenshots: no window '$1'" >&2; exit 1; }
        echo "$id"
    }
    shoot() { # window id, file name
        sleep 1
        import -window "$1" "$out/$2"
    }
    key() { # window id, keys: without a window manager the focus must be given by hand
        xdotool windowfocus --sync "$1"
        xdotool key --clearmodifiers "${@:2}"
    }
    HOME=$work/home "$work/app/rvk48" &
    program=$!
    trap 'kill $program 2>/dev/null || true' EXIT
    main=$(wait_for '^RVK-48')
    sleep 1
    key "$main" ctrl+r
    key "$(wait_for '^Read')" alt+o
    key "$(wait_for '^Confirmation')" Return # "Reading completed!"
    sleep 1
    shoot "$main" screenshot-main.png
    key "$main" F11
    editor=$(wait_for '^Channel Edit')
    shoot "$editor" screenshot-channel-edit.png
    key "$editor" Escape
    sleep 1
    key "$main" alt+e
    xdotool key --clearmodifiers s
    settings=$(wait_for '^Function Setting')
    shoot "$settings" screenshot-function-setting.png
    key "$settings" Escape
    exit 0
fi

for tool in xvfb-run xdotool import pdftoppm; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is needed (scripts/bootstrap.sh)" >&2; exit 1; }
done
bin=$(realpath "$dir/bin")
[[ -x "$bin/rvk48" && -x "$bin/rvk48ctl" && -x "$bin/rvk48-radio-sim" ]] ||
    { echo "screenshots: build first (scripts/build.sh $dir)" >&2; exit 1; }
work=$(mktemp -d)
sim=""
cleanup() {
    [[ -n "$sim" ]] && kill "$sim" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Sample channels, written into a virtual radio for the program to read.
cat >"$work/sample.json" <<'JSON'
{"ModelCode":"R451","BandText":"450 - 470MHz",
 "EnMsg":{"LineA":"RVK48 DEMO","LineB":"CHANNEL PLAN"},
 "Channels":[
  {"Channel":1,"RxFreq":"460.01250","TxFreq":"465.01250","DecodeTone":"67.0","EncodeTone":"67.0","TxPower":0,"WN":0,"ScanAdd":0,"BeatShift":1,"BusyLockout":0},
  {"Channel":2,"RxFreq":"460.02500","TxFreq":"465.02500","DecodeTone":"D023N","EncodeTone":"D023N","TxPower":0,"WN":0,"ScanAdd":0,"BeatShift":1,"BusyLockout":0},
  {"Channel":3,"RxFreq":"462.56250","TxFreq":"462.56250","DecodeTone":"","EncodeTone":"","TxPower":1,"WN":1,"ScanAdd":0,"BeatShift":1,"BusyLockout":1},
  {"Channel":4,"RxFreq":"462.58750","TxFreq":"462.58750","DecodeTone":"88.5","EncodeTone":"88.5","TxPower":1,"WN":1,"ScanAdd":1,"BeatShift":1,"BusyLockout":1},
  {"Channel":5,"RxFreq":"467.61250","TxFreq":"","DecodeTone":"","EncodeTone":"","TxPower":0,"WN":1,"ScanAdd":0,"BeatShift":1,"BusyLockout":0}]}
JSON
"$bin/rvk48ctl" build "$work/sample.json" "$work/sample.dat" >/dev/null
"$bin/rvk48-radio-sim" >"$work/sim.out" 2>&1 &
sim=$!
for _ in $(seq 1 100); do grep -q '^PORT ' "$work/sim.out" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$work/sim.out")
[[ -n "$port" ]] || { echo "screenshots: the virtual radio did not start" >&2; exit 1; }
"$bin/rvk48ctl" write --port "$port" "$work/sample.dat" >/dev/null 2>&1

# A portable copy of the program in English, set to the virtual radio's port.
mkdir -p "$work/app" "$work/home"
cp "$bin/rvk48" "$bin/English.Ini" "$bin/Chinese.Ini" "$work/app/"
printf '[SysInfo]\nCom=%s\nDefaultLanguage=1\nHelp=QZ\nPicID=0\nLanguage=Chinese|English\n' \
    "$port" >"$work/app/SysInfo.Ini"

mkdir -p docs
# xvfb-run -a can lose the race for a display number to another X server starting at the same
# moment; the program then finds no display. A second try picks another number.
for attempt in 1 2 3; do
    xvfb-run -a -s '-screen 0 1280x800x24' "$0" --in-x "$work" "$(realpath docs)" && break
    [[ $attempt -lt 3 ]] || exit 1
    echo "screenshots: trying again" >&2
done

# The report's channel page, rendered from the same data by the command-line companion.
"$bin/rvk48ctl" print --language "$work/app/English.Ini" "$work/sample.dat" "$work/report.pdf" >/dev/null
pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$work/report.pdf" docs/screenshot-report
echo "screenshots: docs/screenshot-{main,channel-edit,function-setting,report}.png"
