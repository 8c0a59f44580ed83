#!/usr/bin/env bash
# Synthesises every sound clip of the game with SoX into resources/Audio/ as mono OGG Vorbis,
# and writes resources/Audio/clips.json (role -> file, loop flag).
#
# Usage: tools/audio/make_audio.sh [output-folder]
#
# Everything is generated from SoX oscillators and SoX's own noise generator; no recorded
# samples are used. SoX runs in repeatable mode (-R), so the same script gives the same files.
#
# Loops are made seamless by rendering one period, tiling it three times, running the filters
# over the tiles and keeping the middle one: the filter state at the loop seam is then the
# same at both ends. Every oscillator and tremolo in a loop completes a whole number of cycles
# per period for the same reason.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${1:-$ROOT/resources/Audio}
RATE=44100

command -v sox >/dev/null || { echo "make_audio.sh: sox not found (apt-get install sox libsox-fmt-all)" >&2; exit 1; }
sox -h 2>/dev/null | grep -q 'vorbis' || { echo "make_audio.sh: this sox has no OGG Vorbis support (libsox-fmt-all)" >&2; exit 1; }

T=$(mktemp -d)
trap '[[ -n ${KEEP_TMP:-} ]] && echo "make_audio.sh: kept $T" >&2 || rm -rf "$T"' EXIT
mkdir -p "$OUT"

# --- helpers -----------------------------------------------------------------------------------

# -R: repeatable noise, so every run gives the same files.
S() { sox -R "${SOX_VERBOSITY:--V1}" "$@"; }

# gen OUT DUR synth-args... [effects...]: synthesise from oscillators. The oscillators come out
# at full scale, so the level is dropped by 12 dB before the first effect to leave filters room.
gen() {
  local out=$1 dur=$2; shift 2
  local args=() placed=0 a
  for a in "$@"; do
    if ((!placed)) && [[ $a =~ ^(lowpass|highpass|bandpass|fade|tremolo|gain|overdrive|reverb|echo)$ ]]; then
      args+=(gain -12); placed=1
    fi
    args+=("$a")
  done
  ((placed)) || args+=(gain -12)
  S -n -r $RATE -c 1 "$out" synth "$dur" "${args[@]}"
}

# A long bank of white noise; clips take different stretches of it so that noises differ.
S -n -r $RATE -c 1 "$T/bank.sox" synth 60 whitenoise gain -12

# nz OUT DUR OFFSET [effects...]: a stretch of the noise bank, then effects.
nz() { local out=$1 dur=$2 off=$3; shift 3; S "$T/bank.sox" "$out" trim "$off" "$dur" "$@"; }

# rest OUT DUR: silence.
rest() { S -n -r $RATE -c 1 "$1" trim 0 "$2"; }

# cell IN OUT LEN: IN padded or cut to exactly LEN seconds.
cell() { rest "$T/cell_pad.sox" "$3"; S "$1" "$T/cell_pad.sox" "$2" trim 0 "$3"; }

# cat_ OUT IN...: concatenation.
cat_() { local out=$1; shift; S "$@" "$out"; }

# mixv OUT VOL1 IN1 VOL2 IN2 ...: sum of inputs with the given volumes.
mixv() {
  local out=$1; shift
  local args=()
  while (($#)); do args+=(-v "$1" "$2"); shift 2; done
  S -m "${args[@]}" "$out"
}

# place OUT VOL1 IN1 AT1 VOL2 IN2 AT2 ...: inputs mixed, each starting at its time in seconds.
place() {
  local out=$1; shift
  local args=()
  while (($#)); do args+=(-v "$1" "|sox -R -V1 $2 -p pad $3"); shift 3; done
  if ((${#args[@]} == 2)); then args=(-v 1 "|sox -R -V1 -n -r $RATE -c 1 -p trim 0 0.001" "${args[@]}"); fi
  S -m "${args[@]}" "$out"
}

# periodic IN OUT LEN [effects...]: effects with memory applied to a loop period IN of LEN
# seconds without a seam: run over three tiles and keep the middle one.
periodic() { local in=$1 out=$2 len=$3; shift 3; S "$in" "$in" "$in" "$out" "$@" trim "$len" "$len"; }

# rotate IN OUT AT: start a loop period AT seconds later (shifts the phase of its modulation).
rotate() { S "$1" "$T/rot_a.sox" trim "$3"; S "$1" "$T/rot_b.sox" trim 0 "$3"; cat_ "$2" "$T/rot_a.sox" "$T/rot_b.sox"; }

rms_of()  { S "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }

# dcfree IN OUT: IN without its DC offset (a 20 Hz high-pass). Pitch sweeps, tremolo on a saw and long
# reverb tails leave a clip off centre; the offset would count as loudness when the clip is levelled, so
# it goes first.
dcfree() { S "$1" "$2" highpass 20; }

# Loudness targets (RMS, full scale 1.0). One-shots are a little hotter than the loops, the
# music sits under the effects.
RMS_SHOT=0.16
RMS_LOOP=0.13
RMS_MUSIC=0.12

MANIFEST=()

# finish IN ROLE FILE LOOP KIND: level to the target RMS of its kind (a soft limiter keeps peaks
# 1 dB under full scale), fade one-shots in and out by a few ms, encode as mono OGG Vorbis.
finish() {
  local in=$1 role=$2 file=$3 loop=$4 kind=$5 target quality=3
  case $kind in
    shot) target=$RMS_SHOT ;;
    loop) target=$RMS_LOOP ;;
    music) target=$RMS_MUSIC; quality=4 ;;
    *) echo "make_audio.sh: unknown kind '$kind' for $role" >&2; exit 1 ;;
  esac
  local src=$in
  if [[ $kind == shot ]]; then
    S "$in" "$T/fin_edge.sox" fade t 0.002 -0 0.008
    src=$T/fin_edge.sox
  fi
  # Two passes: the limiter may eat some level on peaky sounds, the second pass makes it up.
  local g r
  cp "$src" "$T/fin_0.sox"
  for _ in 1 2; do
    r=$(rms_of "$T/fin_0.sox")
    g=$(awk -v t="$target" -v r="$r" 'BEGIN { printf "%.3f", 20 * log(t / r) / log(10) + 1 }')
    S "$T/fin_0.sox" "$T/fin_1.sox" gain -l "$g" gain -1
    mv "$T/fin_1.sox" "$T/fin_0.sox"
  done
  S "$T/fin_0.sox" -r $RATE -c 1 -C $quality "$OUT/$file"
  MANIFEST+=("$role|$file|$loop")
}

# --- music: Home ----------------------------------------------------------------------------------
# 120 bpm, 8 bars of 4/4 (16 s), C major: | C | G | Am | F | C | G | F | G |.
# Octave-bouncing bass on eighths, kick/snare/hat, off-beat chord stabs and a square-wave lead.

music_Home() {
  local st=0.25 d="$T/mus"; mkdir -p "$d"
  local chords=(C G Am F C G F G)
  declare -A root=([C]=C3 [G]=G2 [Am]=A2 [F]=F2)
  declare -A upper=([C]=C4 [G]=G3 [Am]=A3 [F]=F3)
  declare -A triad=([C]="C4 E4 G4" [G]="B3 D4 G4" [Am]="C4 E4 A4" [F]="C4 F4 A4")

  # bass notes: saw + square, low-passed, short release
  local n
  for n in C3 G2 A2 F2 C4 G3 A3 F3; do
    gen "$d/b_$n.sox" $st sawtooth $n synth $st square mix $n lowpass 900 lowpass 1400 fade t 0.004 $st 0.1 gain -n -6
  done
  # drums
  gen "$T/kick_t.sox" 0.16 sine 150/48 fade l 0.001 0.16 0.16
  nz "$T/kick_n.sox" 0.02 1.0 lowpass 2500 fade l 0 0.02 0.02
  mixv "$T/kick.sox" 0.9 "$T/kick_t.sox" 0.25 "$T/kick_n.sox"
  nz "$T/snare_n.sox" 0.18 2.0 highpass 1200 lowpass 8000 fade l 0.001 0.18 0.18
  gen "$T/snare_t.sox" 0.1 triangle 190/160 fade l 0 0.1 0.1
  mixv "$T/snare.sox" 0.7 "$T/snare_n.sox" 0.35 "$T/snare_t.sox"
  nz "$T/hat.sox" 0.05 3.0 highpass 7000 fade l 0 0.05 0.05
  mixv "$T/kick_snare.sox" 1 "$T/kick.sox" 0.8 "$T/snare.sox"
  cell "$T/kick_snare.sox" "$d/d_ks_cell.sox" $st
  cell "$T/kick.sox" "$d/d_k_cell.sox" $st
  cell "$T/hat.sox" "$d/d_h_cell.sox" $st
  # chord stabs: three triangles, 0.14 s of sound in each eighth
  local c
  for c in C G Am F; do
    local t
    read -r -a t <<<"${triad[$c]}"
    gen "$T/ch.sox" 0.14 triangle ${t[0]} synth 0.14 triangle mix ${t[1]} synth 0.14 triangle mix ${t[2]} \
      synth 0.14 square mix ${t[2]} 0 0 20 lowpass 2500 fade t 0.005 0.14 0.07
    cell "$T/ch.sox" "$d/c_${c}_cell.sox" $st
  done
  rest "$d/r_cell.sox" $st

  local bass=() drum=() chord=() bar i
  for bar in "${chords[@]}"; do
    for i in 0 1 2 3 4 5 6 7; do
      if ((i % 2 == 0)); then bass+=("$d/b_${root[$bar]}.sox"); chord+=("$d/r_cell.sox")
      else bass+=("$d/b_${upper[$bar]}.sox"); chord+=("$d/c_${bar}_cell.sox"); fi
      case $i in 2|6) drum+=("$d/d_ks_cell.sox") ;; 0|4) drum+=("$d/d_k_cell.sox") ;; *) drum+=("$d/d_h_cell.sox") ;; esac
    done
  done
  cat_ "$T/m_bass.sox" "${bass[@]}"
  cat_ "$T/m_drum.sox" "${drum[@]}"
  cat_ "$T/m_chord.sox" "${chord[@]}"

  # lead melody: note:eighths, one bar per line
  local melody="E5:2 G5:2 E5:1 D5:1 C5:2
                D5:2 B4:2 G4:2 D5:2
                C5:2 E5:2 A5:2 G5:1 E5:1
                F5:2 E5:2 C5:4
                E5:2 G5:2 C6:2 G5:2
                B5:2 A5:1 G5:1 D5:4
                A5:2 G5:1 F5:1 E5:2 C5:2
                D5:4 B4:2 D5:2"
  local lead=() tok note len dur f
  for tok in $melody; do
    note=${tok%%:*}; len=${tok##*:}
    dur=$(awk -v l="$len" -v s=$st 'BEGIN { printf "%.3f", l * s }')
    f="$d/l_${note}_$len.sox"
    if [[ ! -f $f ]]; then
      gen "$f" "$dur" square $note 0 0 30 synth "$dur" sine mix $note lowpass 3200 \
        fade t 0.006 "$dur" 0.07 gain -n -6
    fi
    lead+=("$f")
  done
  cat_ "$T/m_lead.sox" "${lead[@]}"
  periodic "$T/m_lead.sox" "$T/m_lead_e.sox" 16 echo 0.8 0.6 375 0.25

  mixv "$T/m_raw.sox" 0.42 "$T/m_bass.sox" 0.5 "$T/m_drum.sox" 0.22 "$T/m_chord.sox" 0.42 "$T/m_lead_e.sox"
  periodic "$T/m_raw.sox" "$T/Home.sox" 16 reverb 25 50 40 highpass 40
  finish "$T/Home.sox" Home Home.ogg true music
}

# --- vehicle loops -----------------------------------------------------------------------------

loop_Car() {   # car and armoured car: low saw rumble with brown-ish noise, firing tremolo
  local L=2
  gen "$T/car_s.sox" $L sawtooth 48 synth $L square mix 96 0 0 30 synth $L sine mix 24
  periodic "$T/car_s.sox" "$T/car_s2.sox" $L lowpass 380 overdrive 8 lowpass 600 gain -n -6
  nz "$T/car_n.sox" $L 5
  periodic "$T/car_n.sox" "$T/car_n2.sox" $L lowpass -1 120 lowpass 400 gain -n -6
  mixv "$T/car_m.sox" 0.6 "$T/car_s2.sox" 0.45 "$T/car_n2.sox"
  S "$T/car_m.sox" "$T/Car.sox" tremolo 16 45 tremolo 2 15
  finish "$T/Car.sox" Car Car.ogg true loop
}

loop_Helicopter() {   # rotor thumps five times a second, turbine whine, tail-rotor buzz
  local L=2 P=0.2
  nz "$T/h_thn.sox" $P 8 lowpass 300 lowpass 300 gain -n -3
  gen "$T/h_tht.sox" $P sine 85/45
  mixv "$T/h_th.sox" 0.7 "$T/h_thn.sox" 0.6 "$T/h_tht.sox"
  S "$T/h_th.sox" "$T/h_th2.sox" fade l 0.006 $P $P
  nz "$T/h_sl.sox" 0.03 8.5 highpass 900 lowpass 3500 fade l 0.001 0.03 0.03
  place "$T/h_c.sox" 1 "$T/h_th2.sox" 0 0.35 "$T/h_sl.sox" 0.005
  cell "$T/h_c.sox" "$T/h_c2.sox" $P
  S "$T/h_c2.sox" "$T/h_beat.sox" repeat 9
  gen "$T/h_wh.sox" $L sine 1100 synth $L sine mix 1650 synth $L sawtooth mix 30 lowpass 2500 gain -n -6
  nz "$T/h_bg.sox" $L 10
  periodic "$T/h_bg.sox" "$T/h_bg2.sox" $L lowpass -1 200 gain -n -6
  S "$T/h_bg2.sox" "$T/h_bg3.sox" tremolo 5 70
  mixv "$T/h_m.sox" 1 "$T/h_beat.sox" 0.08 "$T/h_wh.sox" 0.15 "$T/h_bg3.sox"
  periodic "$T/h_m.sox" "$T/Helicopter.sox" $L lowpass 5000
  finish "$T/Helicopter.sox" Helicopter Helicopter.ogg true loop
}

loop_Wind() {   # paraglider: two bands of noise swelling out of step, a faint whistle
  local L=4
  nz "$T/w_a.sox" $L 14
  periodic "$T/w_a.sox" "$T/w_a2.sox" $L bandpass 450 500h lowpass 1200 gain -n -6
  S "$T/w_a2.sox" "$T/w_a3.sox" tremolo 0.25 75
  nz "$T/w_b.sox" $L 19
  periodic "$T/w_b.sox" "$T/w_b2.sox" $L bandpass 1300 700h gain -n -6
  S "$T/w_b2.sox" "$T/w_b3.sox" tremolo 0.5 80
  rotate "$T/w_b3.sox" "$T/w_b4.sox" 1.3
  nz "$T/w_c.sox" $L 24
  periodic "$T/w_c.sox" "$T/w_c2.sox" $L bandpass 1750 25h bandpass 1750 25h gain -n -6
  S "$T/w_c2.sox" "$T/w_c3.sox" tremolo 0.25 95
  rotate "$T/w_c3.sox" "$T/w_c4.sox" 2.4
  mixv "$T/Wind.sox" 0.6 "$T/w_a3.sox" 0.4 "$T/w_b4.sox" 0.15 "$T/w_c4.sox"
  finish "$T/Wind.sox" Wind Wind.ogg true loop
}

loop_bicycle() {   # freewheel ticks 12 a second, chain whirr pulsing with the pedals, tyre hum
  local L=2 P=3675s   # 1/12 s in samples at 44.1 kHz
  nz "$T/b_tk.sox" 0.012 28 highpass 2500 fade l 0 0.012 0.012
  gen "$T/b_tt.sox" 0.012 sine 3800 fade l 0 0.012 0.012
  mixv "$T/b_t.sox" 0.6 "$T/b_tk.sox" 0.4 "$T/b_tt.sox"
  cell "$T/b_t.sox" "$T/b_tc.sox" "$P"
  S "$T/b_tc.sox" "$T/b_ticks.sox" repeat 23 trim 0 $L
  nz "$T/b_w.sox" $L 30
  periodic "$T/b_w.sox" "$T/b_w2.sox" $L bandpass 2200 1200h gain -n -6
  S "$T/b_w2.sox" "$T/b_w3.sox" tremolo 3 60
  nz "$T/b_h.sox" $L 33
  periodic "$T/b_h.sox" "$T/b_h2.sox" $L lowpass -1 250 lowpass 500 gain -n -6
  mixv "$T/bicycle.sox" 0.55 "$T/b_ticks.sox" 0.25 "$T/b_w3.sox" 0.35 "$T/b_h2.sox"
  finish "$T/bicycle.sox" bicycle bicycle.ogg true loop
}

loop_Snow() {   # snow vehicle: hiss of the track on snow over a buzzing two-stroke motor
  local L=2
  nz "$T/s_h.sox" $L 36
  periodic "$T/s_h.sox" "$T/s_h2.sox" $L highpass 2500 highpass 2500 lowpass 9000 gain -n -6
  S "$T/s_h2.sox" "$T/s_h3.sox" tremolo 1 25 tremolo 8 20
  gen "$T/s_m.sox" $L sawtooth 70 synth $L square mix 140 0 0 35
  periodic "$T/s_m.sox" "$T/s_m2.sox" $L lowpass 450 overdrive 10 lowpass 700 gain -n -6
  S "$T/s_m2.sox" "$T/s_m3.sox" tremolo 20 40
  mixv "$T/Snow.sox" 0.55 "$T/s_h3.sox" 0.5 "$T/s_m3.sox"
  finish "$T/Snow.sox" Snow Snow.ogg true loop
}

# splash OUT OFFSET CENTRE LEN: one paddle splash, a swish of band-passed noise and two bubbles.
splash() {
  local out=$1 off=$2 centre=$3 len=$4
  nz "$T/sp_n.sox" "$len" "$off" bandpass "$centre" 1800h lowpass 5000 fade q 0.04 "$len" "$len" gain -n -3
  nz "$T/sp_l.sox" "$len" "$off" lowpass 500 fade q 0.02 "$len" "$len" gain -n -6
  gen "$T/sp_b1.sox" 0.05 sine 380/1100 fade q 0.003 0.05 0.03
  gen "$T/sp_b2.sox" 0.04 sine 520/1400 fade q 0.003 0.04 0.025
  place "$out" 0.6 "$T/sp_n.sox" 0 0.3 "$T/sp_l.sox" 0 0.18 "$T/sp_b1.sox" 0.12 0.14 "$T/sp_b2.sox" 0.21
}

loop_canoe() {   # canoe: a slow stroke every 1.5 s, one side then the other, over lapping water
  local L=3
  splash "$T/c_s1.sox" 40 1200 0.55
  splash "$T/c_s2.sox" 41 950 0.55
  place "$T/c_st.sox" 1 "$T/c_s1.sox" 0.05 1 "$T/c_s2.sox" 1.55
  cell "$T/c_st.sox" "$T/c_st2.sox" $L
  nz "$T/c_bg.sox" $L 42
  periodic "$T/c_bg.sox" "$T/c_bg2.sox" $L lowpass 700 lowpass 700 gain -n -6
  S "$T/c_bg2.sox" "$T/c_bg3.sox" tremolo 0.666667 50
  mixv "$T/canoe.sox" 0.8 "$T/c_st2.sox" 0.3 "$T/c_bg3.sox"
  finish "$T/canoe.sox" canoe canoe.ogg true loop
}

loop_kaya() {   # kayak: quicker double-blade strokes every 0.6 s, left and right, and drips
  local L=2.4
  splash "$T/k_s1.sox" 45 1600 0.35
  splash "$T/k_s2.sox" 46 1150 0.35
  gen "$T/k_d.sox" 0.03 sine 1300/2600 fade q 0.002 0.03 0.02
  place "$T/k_st.sox" 1 "$T/k_s1.sox" 0.02 0.9 "$T/k_s2.sox" 0.62 1 "$T/k_s1.sox" 1.22 0.9 "$T/k_s2.sox" 1.82 \
    0.15 "$T/k_d.sox" 0.45 0.12 "$T/k_d.sox" 1.05 0.15 "$T/k_d.sox" 1.66 0.12 "$T/k_d.sox" 2.25
  cell "$T/k_st.sox" "$T/k_st2.sox" $L
  nz "$T/k_bg.sox" $L 48
  periodic "$T/k_bg.sox" "$T/k_bg2.sox" $L lowpass 800 lowpass 800 gain -n -6
  S "$T/k_bg2.sox" "$T/k_bg3.sox" tremolo 0.833333 40
  mixv "$T/kaya.sox" 0.8 "$T/k_st2.sox" 0.3 "$T/k_bg3.sox"
  finish "$T/kaya.sox" kaya kaya.ogg true loop
}

loop_Drilling() {   # drilling machine: overdriven motor buzz with a chattering grind
  local L=2
  gen "$T/d_m.sox" $L sawtooth 110 synth $L square mix 220 0 0 25 synth $L sine mix 55
  periodic "$T/d_m.sox" "$T/d_m2.sox" $L overdrive 20 lowpass 2200 gain -n -6
  S "$T/d_m2.sox" "$T/d_m3.sox" tremolo 25 55
  nz "$T/d_g.sox" $L 52
  periodic "$T/d_g.sox" "$T/d_g2.sox" $L bandpass 1800 1400h gain -n -6
  S "$T/d_g2.sox" "$T/d_g3.sox" tremolo 12.5 70 tremolo 1.5 30
  nz "$T/d_r.sox" $L 55
  periodic "$T/d_r.sox" "$T/d_r2.sox" $L lowpass -1 150 lowpass 300 gain -n -6
  mixv "$T/Drilling.sox" 0.55 "$T/d_m3.sox" 0.35 "$T/d_g3.sox" 0.3 "$T/d_r2.sox"
  finish "$T/Drilling.sox" Drilling Drilling.ogg true loop
}

# --- one-shots ---------------------------------------------------------------------------------

shot_Tap() {   # a short bright click
  gen "$T/tap_t.sox" 0.07 sine 1500/700 fade l 0.001 0.07 0.07
  nz "$T/tap_n.sox" 0.006 0.5 highpass 2000 fade l 0 0.006 0.006
  mixv "$T/Tap.sox" 0.8 "$T/tap_t.sox" 0.4 "$T/tap_n.sox"
  finish "$T/Tap.sox" Tap Tap.ogg false shot
}

shot_Step() {   # a footstep: soft low thud with a scuff
  nz "$T/st_n.sox" 0.14 0.7 lowpass 350 lowpass 350 fade l 0.004 0.14 0.14 gain -n -3
  gen "$T/st_t.sox" 0.1 sine 120/55 fade l 0.002 0.1 0.1
  nz "$T/st_s.sox" 0.05 0.9 bandpass 2500 2000h fade l 0.002 0.05 0.05
  mixv "$T/Step.sox" 0.6 "$T/st_n.sox" 0.5 "$T/st_t.sox" 0.18 "$T/st_s.sox"
  finish "$T/Step.sox" Step Step.ogg false shot
}

# brass NOTE DUR OUT: a bright brass-like note.
brass() {
  gen "$3" "$2" sawtooth "$1" synth "$2" square mix "$1" 0 0 40 lowpass 2600 fade t 0.015 "$2" 0.06 gain -n -6
}

shot_audioWin() {   # a rising fanfare ending on a held C major chord
  brass C5 0.13 "$T/aw_1.sox"; brass E5 0.13 "$T/aw_2.sox"; brass G5 0.13 "$T/aw_3.sox"
  brass C6 0.8 "$T/aw_4.sox"; brass E5 0.8 "$T/aw_5.sox"; brass G5 0.8 "$T/aw_6.sox"
  gen "$T/aw_7.sox" 0.8 triangle C4 fade t 0.01 0.8 0.2
  place "$T/aw_m.sox" 0.5 "$T/aw_1.sox" 0 0.5 "$T/aw_2.sox" 0.14 0.5 "$T/aw_3.sox" 0.28 \
    0.5 "$T/aw_4.sox" 0.42 0.3 "$T/aw_5.sox" 0.42 0.3 "$T/aw_6.sox" 0.42 0.3 "$T/aw_7.sox" 0.42
  S "$T/aw_m.sox" "$T/aw_r.sox" tremolo 6 12 reverb 30 50 50
  S "$T/aw_r.sox" "$T/aw_f.sox" fade t 0 -0 0.3   # own pass: fade misjudges the length after reverb
  dcfree "$T/aw_f.sox" "$T/audioWin.sox"
  finish "$T/audioWin.sox" audioWin audioWin.ogg false shot
}

shot_audioLose() {   # "wah wah wah waaah": a muted trombone falling by semitones
  gen "$T/al_1.sox" 0.36 sawtooth G3 lowpass 900 fade t 0.03 0.36 0.08
  gen "$T/al_2.sox" 0.36 sawtooth F#3 lowpass 900 fade t 0.03 0.36 0.08
  gen "$T/al_3.sox" 0.36 sawtooth F3 lowpass 900 fade t 0.03 0.36 0.08
  gen "$T/al_4.sox" 1.0 sawtooth 164.8/150 lowpass 800 tremolo 6 45 fade t 0.03 1.0 0.35
  cat_ "$T/al_m.sox" "$T/al_1.sox" "$T/al_2.sox" "$T/al_3.sox" "$T/al_4.sox"
  S "$T/al_m.sox" "$T/al_r.sox" reverb 20 50 30
  dcfree "$T/al_r.sox" "$T/audioLose.sox"
  finish "$T/audioLose.sox" audioLose audioLose.ogg false shot
}

shot_Cheer() {   # a small crowd: noisy cheering swell, rising "woo"s and scattered claps
  local D=2.2
  nz "$T/ch_c.sox" $D 57 bandpass 1100 1400h gain -n -6
  S "$T/ch_c.sox" "$T/ch_c2.sox" tremolo 7 35 tremolo 11 25 fade q 0.25 $D 1.0
  local args=() i at v
  local voices=("300/430 0.00 0.9" "360/520 0.10 1.0" "250/380 0.18 1.1" "420/610 0.05 0.8"
                "330/470 0.30 1.0" "280/410 0.40 0.9")
  i=0
  for v in "${voices[@]}"; do
    set -- $v
    gen "$T/ch_v$i.sox" "$3" sawtooth "$1" bandpass 900 500h tremolo $((5 + i % 3)) 30 fade q 0.08 "$3" 0.4 gain -n -6
    args+=(0.13 "$T/ch_v$i.sox" "$2")
    i=$((i + 1))
  done
  nz "$T/ch_cl.sox" 0.03 58 bandpass 1500 1200h fade l 0.001 0.03 0.03
  for at in 0.05 0.17 0.26 0.33 0.41 0.52 0.58 0.69 0.77 0.83 0.95 1.02 1.11 1.19 1.24 1.36 1.45 1.53 1.6 1.74; do
    args+=(0.16 "$T/ch_cl.sox" "$at")
  done
  place "$T/Cheer.sox" 0.7 "$T/ch_c2.sox" 0 "${args[@]}"
  finish "$T/Cheer.sox" Cheer Cheer.ogg false shot
}

shot_Balloon() {   # a balloon pop: a sharp burst of noise over a small thump
  nz "$T/bl_n.sox" 0.07 3.3 highpass 700 fade l 0 0.07 0.07
  gen "$T/bl_t.sox" 0.08 sine 220/80 fade l 0 0.08 0.08
  mixv "$T/Balloon.sox" 0.8 "$T/bl_n.sox" 0.45 "$T/bl_t.sox"
  finish "$T/Balloon.sox" Balloon Balloon.ogg false shot
}

# click OUT OFFSET TONE: a short metallic click.
click() {
  nz "$T/ck_n.sox" 0.025 "$2" highpass 2500 fade l 0 0.025 0.025
  gen "$T/ck_t.sox" 0.025 sine "$3" fade l 0 0.025 0.025
  mixv "$1" 0.6 "$T/ck_n.sox" 0.4 "$T/ck_t.sox"
}

shot_toolbox() {   # upgrade bought: a ratchet, then a rising chime
  click "$T/tb_c.sox" 3.6 3200
  local n i=0 args=()
  for n in G5 B5 D6 G6; do
    local len=0.09; [[ $n == G6 ]] && len=0.6
    gen "$T/tb_$n.sox" $len triangle $n synth $len sine mix $n fade l 0.002 $len $len
    args+=(0.45 "$T/tb_$n.sox" "$(awk -v i=$i 'BEGIN { printf "%.2f", 0.2 + 0.07 * i }')")
    i=$((i + 1))
  done
  place "$T/toolbox.sox" 0.7 "$T/tb_c.sox" 0 0.7 "$T/tb_c.sox" 0.06 0.7 "$T/tb_c.sox" 0.12 "${args[@]}"
  finish "$T/toolbox.sox" toolbox toolbox.ogg false shot
}

shot_spin() {   # the reel starts: ticks speeding up over a rising whirr
  local args=() at=0 gap
  gen "$T/sp_t.sox" 0.012 sine 2200 fade l 0 0.012 0.012
  for gap in 0.11 0.095 0.085 0.075 0.065 0.06 0.055 0.05 0.045 0.045 0.04 0.04 0.035 0.035 0.035 0.035 0.035 0.035 0.035 0.035; do
    args+=(0.5 "$T/sp_t.sox" "$at")
    at=$(awk -v a=$at -v g=$gap 'BEGIN { printf "%.3f", a + g }')
  done
  gen "$T/sp_w.sox" 1.2 sawtooth 90/260 lowpass 900 fade q 0.4 1.2 0.25 gain -n -6
  place "$T/spin.sox" 0.35 "$T/sp_w.sox" 0 "${args[@]}"
  finish "$T/spin.sox" spin spin.ogg false shot
}

shot_ting() {   # a reel comes to rest: a small bell
  gen "$T/ting.sox" 1.0 sine A6 synth 1.0 sine mix 4224 synth 1.0 sine mix 5280 fade l 0.001 1.0 1.0
  gen "$T/ting_f.sox" 1.0 sine A6 fade l 0.001 1.0 1.0
  mixv "$T/ting_m.sox" 0.5 "$T/ting.sox" 0.5 "$T/ting_f.sox"
  finish "$T/ting_m.sox" ting ting.ogg false shot
}

shot_TimeCD() {   # count-down "3, 2, 1, Start": three beeps a second apart and a higher, longer one
  gen "$T/cd_b.sox" 0.2 sine A5 synth 0.2 triangle mix A5 fade t 0.005 0.2 0.06
  gen "$T/cd_g.sox" 0.55 sine A6 synth 0.55 triangle mix A6 synth 0.55 sine mix A5 fade t 0.005 0.55 0.25
  place "$T/TimeCD.sox" 1 "$T/cd_b.sox" 0 1 "$T/cd_b.sox" 1 1 "$T/cd_b.sox" 2 1 "$T/cd_g.sox" 3
  finish "$T/TimeCD.sox" TimeCD TimeCD.ogg false shot
}

shot_Climp() {   # the runner starts a climb: two scrabbling scuffs and a springy rising "hup"
  nz "$T/cl_s.sox" 0.06 6.1 bandpass 1800 1800h fade l 0.002 0.06 0.06
  gen "$T/cl_h.sox" 0.18 triangle 260/620 lowpass 2000 fade q 0.01 0.18 0.08
  place "$T/Climp.sox" 0.5 "$T/cl_s.sox" 0 0.5 "$T/cl_s.sox" 0.08 0.6 "$T/cl_h.sox" 0.14
  finish "$T/Climp.sox" Climp Climp.ogg false shot
}

shot_Claim() {   # the multiplied reward: a sparkling arpeggio with coins falling in
  local n i=0 args=()
  for n in C6 E6 G6 C7 E7; do
    gen "$T/cm_$n.sox" 0.35 triangle $n synth 0.35 sine mix $n fade l 0.002 0.35 0.35
    args+=(0.4 "$T/cm_$n.sox" "$(awk -v i=$i 'BEGIN { printf "%.2f", 0.07 * i }')")
    i=$((i + 1))
  done
  gen "$T/cm_c1.sox" 0.25 sine 3950 synth 0.25 sine mix 5920 fade l 0.001 0.25 0.25
  gen "$T/cm_c2.sox" 0.25 sine 4430 synth 0.25 sine mix 6650 fade l 0.001 0.25 0.25
  local at
  for at in 0.12 0.3 0.41 0.55 0.62 0.74; do args+=(0.2 "$T/cm_c1.sox" "$at"); done
  for at in 0.21 0.36 0.49 0.68 0.8; do args+=(0.2 "$T/cm_c2.sox" "$at"); done
  place "$T/cm_m.sox" "${args[@]}"
  S "$T/cm_m.sox" "$T/cm_r.sox" reverb 30 50 40
  S "$T/cm_r.sox" "$T/Claim.sox" fade t 0 -0 0.2
  finish "$T/Claim.sox" Claim Claim.ogg false shot
}

shot_LosePop() {   # the lose panel opens: a soft falling "bwomp"
  gen "$T/lp_t.sox" 0.4 triangle 520/240 synth 0.4 sine mix 260/120 tremolo 9 30 fade q 0.01 0.4 0.25
  nz "$T/lp_n.sox" 0.02 7.7 bandpass 1500 1000h fade l 0 0.02 0.02
  mixv "$T/lp_m.sox" 0.8 "$T/lp_t.sox" 0.3 "$T/lp_n.sox"
  dcfree "$T/lp_m.sox" "$T/LosePop.sox"
  finish "$T/LosePop.sox" LosePop LosePop.ogg false shot
}

shot_PhaoGiay() {   # confetti popper: a pop, then paper crackle and sparkles settling
  nz "$T/pg_p.sox" 0.08 9.1 bandpass 1200 2000h fade l 0 0.08 0.08
  gen "$T/pg_t.sox" 0.1 sine 180/70 fade l 0 0.1 0.1
  nz "$T/pg_k.sox" 0.01 9.5 highpass 3000 fade l 0 0.01 0.01
  gen "$T/pg_s.sox" 0.15 sine 5200 fade l 0.001 0.15 0.15
  local args=() at v
  for at in 0.09 0.12 0.16 0.19 0.23 0.26 0.31 0.35 0.4 0.44 0.5 0.55 0.61 0.68 0.74 0.82 0.9 1.0; do
    v=$(awk -v a=$at 'BEGIN { printf "%.2f", 0.45 * (1.1 - a) }')
    args+=("$v" "$T/pg_k.sox" "$at")
  done
  args+=(0.12 "$T/pg_s.sox" 0.2 0.1 "$T/pg_s.sox" 0.47 0.08 "$T/pg_s.sox" 0.71)
  place "$T/PhaoGiay.sox" 0.8 "$T/pg_p.sox" 0 0.5 "$T/pg_t.sox" 0 "${args[@]}"
  finish "$T/PhaoGiay.sox" PhaoGiay PhaoGiay.ogg false shot
}

shot_UseMoney() {   # one bill paid in: a paper flick and a soft falling "thup"
  nz "$T/um_n.sox" 0.05 11.2 bandpass 3200 2500h fade l 0.002 0.05 0.05
  gen "$T/um_t.sox" 0.07 triangle 420/250 fade l 0.002 0.07 0.07
  mixv "$T/um_m.sox" 0.6 "$T/um_n.sox" 0.5 "$T/um_t.sox"
  dcfree "$T/um_m.sox" "$T/UseMoney.sox"
  finish "$T/UseMoney.sox" UseMoney UseMoney.ogg false shot
}

shot_PickupMoney() {   # one bill picked up: a paper flick and a bright rising blip
  nz "$T/pm_n.sox" 0.04 12.4 bandpass 3500 2500h fade l 0.002 0.04 0.04
  gen "$T/pm_t.sox" 0.08 sine 1200/1900 fade q 0.003 0.08 0.05
  mixv "$T/PickupMoney.sox" 0.45 "$T/pm_n.sox" 0.6 "$T/pm_t.sox"
  finish "$T/PickupMoney.sox" PickupMoney PickupMoney.ogg false shot
}

shot_Rocks() {   # a rock breaks: [0] crumbling on land, [1] crashing into water
  gen "$T/rk_t.sox" 0.3 sine 95/38 fade l 0.002 0.3 0.3
  nz "$T/rk_n.sox" 0.7 13 lowpass -1 500 lowpass 1200 fade l 0.003 0.7 0.7 gain -n -3
  nz "$T/rk_g.sox" 0.03 14 bandpass 1400 1000h fade l 0.001 0.03 0.03
  place "$T/Rocks_0.sox" 0.6 "$T/rk_t.sox" 0 0.6 "$T/rk_n.sox" 0 \
    0.3 "$T/rk_g.sox" 0.06 0.25 "$T/rk_g.sox" 0.13 0.3 "$T/rk_g.sox" 0.19 0.2 "$T/rk_g.sox" 0.27 \
    0.18 "$T/rk_g.sox" 0.36 0.12 "$T/rk_g.sox" 0.47
  finish "$T/Rocks_0.sox" Rocks Rocks_0.ogg false shot

  nz "$T/rw_s.sox" 0.9 15 bandpass 900 1600h lowpass 4500 fade q 0.03 0.9 0.8 gain -n -3
  gen "$T/rw_b1.sox" 0.06 sine 350/1000 fade q 0.003 0.06 0.04
  gen "$T/rw_b2.sox" 0.05 sine 500/1300 fade q 0.003 0.05 0.03
  place "$T/Rocks_1.sox" 0.5 "$T/rk_t.sox" 0 0.7 "$T/rw_s.sox" 0.02 \
    0.2 "$T/rw_b1.sox" 0.25 0.15 "$T/rw_b2.sox" 0.34 0.15 "$T/rw_b1.sox" 0.47 0.1 "$T/rw_b2.sox" 0.6
  finish "$T/Rocks_1.sox" Rocks Rocks_1.ogg false shot
}

shot_Build() {   # a factory is finished: three hammer knocks and a rising swoosh
  gen "$T/bd_t.sox" 0.12 sine 210/120 fade l 0.001 0.12 0.12
  nz "$T/bd_n.sox" 0.04 16 bandpass 2200 1500h fade l 0 0.04 0.04
  mixv "$T/bd_h.sox" 0.7 "$T/bd_t.sox" 0.5 "$T/bd_n.sox"
  gen "$T/bd_w.sox" 0.5 sawtooth 200/800 synth 0.5 sine mix 400/1600 lowpass 2500 fade q 0.2 0.5 0.15 gain -n -6
  place "$T/Build.sox" 0.8 "$T/bd_h.sox" 0 0.8 "$T/bd_h.sox" 0.16 0.8 "$T/bd_h.sox" 0.32 0.35 "$T/bd_w.sox" 0.45
  finish "$T/Build.sox" Build Build.ogg false shot
}

shot_ClaimToolbox() {   # coins for the factory: a till's "ka-ching" with a coin rattle
  nz "$T/ct_k.sox" 0.05 17 bandpass 2000 1500h fade l 0 0.05 0.05
  gen "$T/ct_b.sox" 0.9 sine E7 synth 0.9 sine mix B7 synth 0.9 sine mix E6 fade l 0.001 0.9 0.9
  gen "$T/ct_c.sox" 0.06 sine 4700 fade l 0.001 0.06 0.06
  place "$T/ClaimToolbox.sox" 0.6 "$T/ct_k.sox" 0 0.5 "$T/ct_b.sox" 0.09 \
    0.15 "$T/ct_c.sox" 0.2 0.12 "$T/ct_c.sox" 0.26 0.15 "$T/ct_c.sox" 0.31 0.1 "$T/ct_c.sox" 0.39
  finish "$T/ClaimToolbox.sox" ClaimToolbox ClaimToolbox.ogg false shot
}

# --- build everything, in the audio manager's field order --------------------------------------

rm -f "$OUT"/*.ogg "$OUT/clips.json"
shot_Tap
music_Home
shot_Step
loop_Car
loop_Helicopter
shot_audioLose
shot_audioWin
shot_Balloon
shot_toolbox
loop_canoe
shot_spin
shot_ting
shot_TimeCD
shot_Climp
shot_Claim
shot_Cheer
loop_Wind
shot_LosePop
shot_PhaoGiay
loop_bicycle
loop_Snow
loop_Drilling
loop_kaya
shot_UseMoney
shot_Rocks
shot_Build
shot_PickupMoney
shot_ClaimToolbox

# clips.json: the game loads clips by role; "Rocks" holds two clips, told apart by "index".
{
  echo "["
  n=${#MANIFEST[@]} i=0 rocks=0
  for entry in "${MANIFEST[@]}"; do
    IFS='|' read -r role file loop <<<"$entry"
    extra=""
    if [[ $role == Rocks ]]; then extra=", \"index\": $rocks"; rocks=$((rocks + 1)); fi
    i=$((i + 1)); sep=","; ((i == n)) && sep=""
    printf '  {"role": "%s", "file": "%s", "loop": %s%s}%s\n' "$role" "$file" "$loop" "$extra" "$sep"
  done
  echo "]"
} >"$OUT/clips.json"

echo "make_audio.sh: wrote ${#MANIFEST[@]} clips to $OUT"
