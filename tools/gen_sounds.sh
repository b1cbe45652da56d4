#!/usr/bin/env bash
# Writes the game's built-in sounds to content/audio/ as small MP3 files: synthesised
# with sox, encoded with lame (which writes the length tag the decoder checks).
#   tools/gen_sounds.sh [CONTENT_DIR]   regenerate every sound (into content/ by default)
# Needs: sox, lame. The files are committed; run this only to change a sound.
set -euo pipefail
# Repeatable dither and noise, so the same script writes the same bytes.
export SOX_OPTS=-R
out=$(realpath -m "${1:-$(dirname "$0")/../content}")/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

encode() {
  # 64 kbit/s mono is plenty for short effects and keeps each file a few kilobytes.
  lame --quiet -b 64 -m m "$work/$1.wav" "$out/$1.mp3"
}

# name, then sox synthesis arguments (mono, 44.1 kHz)
make_sound() {
  local name=$1
  shift
  sox -n -r 44100 -c 1 -b 16 "$work/$name.wav" "$@"
  encode "$name"
}

# name, "fade IN LENGTH OUT" arguments, then notes as "SECONDS WAVE HZ", played one after another
make_notes() {
  local name=$1 fade=$2
  shift 2
  local parts=() i=0
  for note in "$@"; do
    read -r seconds wave hz <<<"$note"
    sox -n -r 44100 -c 1 -b 16 "$work/$name-$i.wav" synth "$seconds" "$wave" "$hz" gain -6
    parts+=("$work/$name-$i.wav")
    i=$((i + 1))
  done
  # shellcheck disable=SC2086
  sox "${parts[@]}" "$work/$name.wav" fade $fade
  encode "$name"
}

# A car horn: two detuned square tones, 0.6 s.
make_sound horn synth 0.6 square 392 square 494 remix - gain -9 fade 0.01 0.6 0.05
# Purchase: a rising three-note chime, 0.6 s.
make_notes purchase "0 0.6 0.15" "0.2 sine 784" "0.2 sine 988" "0.2 sine 1319"
# A coin credited: two quick bright pings, 0.4 s.
make_notes coin "0 0.4 0.2" "0.12 sine 1568" "0.28 sine 2093"
# Engine idle loop: a low sawtooth with a slow wobble, 1.0 s, to be played looping.
make_sound engine synth 1.0 sawtooth 55 gain -10 tremolo 9 40 lowpass 900
# Shop: a soft two-note bell for opening the shop, 0.5 s.
make_notes shop "0 0.5 0.2" "0.25 triangle 659" "0.25 triangle 880"

# Festival ambience, played at random in the Torvel2 city's square:
# a frame drum: two low thumps with a quick decay, 1.2 s;
make_notes festival_drum "0 1.2 0.6" "0.3 sine 90" "0.3 sine 70" "0.6 sine 90"
# a temple bell: a bright partial over a low one, dying away, 1.5 s;
make_sound festival_bell synth 1.5 sine 660 sine 1650 remix - gain -10 fade 0 1.5 1.4
# a wooden flute: a short rising phrase with a breathy wobble, 1.6 s;
make_notes festival_flute "0.05 1.6 0.4" "0.4 sine 587" "0.4 sine 659" "0.8 sine 784"
# hand claps: bursts of filtered noise, 0.9 s.
make_notes festival_clap "0 0.9 0.1" "0.15 pinknoise 0" "0.3 sine 0" "0.15 pinknoise 0" "0.3 sine 0"

# The radio's five built-in tracks, 24 s each: a 16-note phrase (0.375 s a note) played four
# times over a low drone, faded in and out. name, melody wave, drone Hz, then the phrase in Hz.
make_track() {
  local name=$1 wave=$2 drone=$3
  shift 3
  local parts=() i=0
  for hz in "$@"; do
    sox -n -r 44100 -c 1 -b 16 "$work/$name-$i.wav" synth 0.375 "$wave" "$hz" gain -9 fade 0.01 0.375 0.08
    parts+=("$work/$name-$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$work/$name-phrase.wav"
  sox "$work/$name-phrase.wav" "$work/$name-phrase.wav" "$work/$name-phrase.wav" "$work/$name-phrase.wav" \
    "$work/$name-melody.wav"
  sox -n -r 44100 -c 1 -b 16 "$work/$name-drone.wav" synth 24 sine "$drone" gain -18 tremolo 0.5 30
  sox -m "$work/$name-melody.wav" "$work/$name-drone.wav" "$work/$name.wav" fade 1 24 2
  encode "$name"
}
make_track radio_1 pluck 110 440 494 523 587 659 587 523 494 440 523 659 784 659 523 494 440
make_track radio_2 sine 98 392 440 494 392 587 494 440 392 330 392 440 494 440 392 330 294
make_track radio_3 triangle 131 523 659 784 659 523 659 784 1047 988 784 659 587 523 587 659 523
make_track radio_4 pluck 73 294 349 440 349 294 262 294 349 392 440 392 349 294 262 220 294
make_track radio_5 square 82 330 247 330 392 440 392 440 494 523 494 440 392 330 294 330 247

python3 "$(dirname "$0")/scene_json.py" "$(dirname "$out")" tools/gen_sounds.sh "$out"/*.mp3
