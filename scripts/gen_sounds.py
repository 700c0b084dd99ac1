#!/usr/bin/env python3
"""Writes every sound effect of the game from one table of name and recipe into
resources/Audio/Sfx/, and the demo scene's two sounds into resources/Audio/Demo/. Short
synthesised effects, so every sound the game plays is heard without a downloaded asset. A clip
the props play that is missing here is silent: add a row. Re-running rewrites the same bytes.

A row is (name, recipe, pitch in Hz, seconds); loops are cut to whole cycles so they repeat
without a click. No two rows share recipe and pitch, so no two clips sound alike."""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 11025
ROOT = Path(__file__).resolve().parent.parent / "resources" / "Audio"

# The sound effects. Voice-overs are melodies of "syllables": there is no speech here.
SOUNDS = [
    # taps and buttons
    ("button", "blip", 880, 0.12),
    ("button_submit", "chirp", 660, 0.2),
    ("button_cling", "bell", 1320, 0.35),
    ("button_switch", "click", 2400, 0.08),
    ("cute_button", "chirp", 990, 0.15),
    ("pop", "blip", 1200, 0.08),
    ("select_scene", "chirp", 520, 0.2),
    ("select_drink", "blip", 740, 0.15),
    ("sign", "click", 1800, 0.1),
    ("keyboard1", "click", 3000, 0.06),
    ("keyboard2", "click", 3300, 0.06),
    ("keyboard3", "click", 3600, 0.06),
    ("keyboard4", "click", 3900, 0.06),
    ("keyboard5", "click", 4200, 0.06),
    ("joystick", "click", 1500, 0.1),
    ("printer_button", "blip", 1050, 0.1),
    ("tap_light", "click", 2700, 0.07),
    ("tap_fan", "click", 2100, 0.08),
    ("tap_tv", "blip", 1400, 0.1),
    ("cling", "bell", 1760, 0.4),
    ("wrong", "drop", 330, 0.35),
    ("arcade_correct", "chord", 784, 0.5),
    ("block", "thud", 140, 0.18),
    # drag, drop and landing
    ("start_drag", "swish", 1800, 0.15),
    ("stickable", "click", 1200, 0.1),
    ("landed", "thud", 180, 0.15),
    ("landed_low", "thud", 120, 0.12),
    ("water_splash", "splash", 2500, 0.4),
    ("heavy_water_splash", "splash", 1200, 0.7),
    ("mud", "splash", 500, 0.35),
    ("boing", "chirp", 220, 0.35),
    ("punch", "thud", 90, 0.15),
    ("seed_fall", "drop", 1600, 0.25),
    ("slide", "swish", 900, 0.6),
    ("skate_to_skatepark", "swish", 1400, 0.5),
    # particles
    ("puff", "swish", 3200, 0.2),
    ("puffsmoke", "noise", 1000, 0.3),
    ("puffpaint", "noise", 2600, 0.2),
    ("puffspray", "swish", 4200, 0.3),
    ("spray", "noise", 3800, 0.4),
    # doors, fridges, boxes
    ("door", "knock", 200, 0.2),
    ("door_locked", "knock", 260, 0.25),
    ("door_unlock", "click", 1100, 0.2),
    ("key_insert", "click", 1650, 0.15),
    ("open_fridge", "swish", 600, 0.3),
    ("close_fridge", "thud", 160, 0.2),
    ("open_wooden_door", "drop", 240, 0.4),
    ("open_metal_door", "chirp", 300, 0.4),
    ("close_metal_door", "knock", 320, 0.25),
    ("close_wooden_door", "thud", 240, 0.25),
    ("open_slide_door", "swish", 700, 0.4),
    ("close_slide_door", "swish", 450, 0.35),
    ("book_open", "swish", 2000, 0.25),
    ("book_close", "thud", 220, 0.15),
    ("sleepingbag_open", "swish", 1100, 0.35),
    ("sleepingbag_close", "swish", 800, 0.3),
    ("tent", "swish", 1300, 0.35),
    # food and drink
    ("eat", "crunch", 1800, 0.5),
    ("drink", "gulp", 300, 0.5),
    ("pour", "pour", 1400, 0.8),
    ("detergent_pour", "pour", 900, 0.6),
    ("ketchup", "splash", 800, 0.25),
    ("cooking_food", "sizzle", 3000, 1.0),
    ("oven_on", "hum", 110, 1.0),
    ("oven_done", "bell", 1040, 0.6),
    ("toaster_start", "click", 900, 0.15),
    ("toaster_end", "chirp", 1500, 0.2),
    ("blender", "buzz", 180, 1.0),
    ("drink_machine", "pour", 1800, 0.6),
    ("drink_machine_lever", "click", 700, 0.15),
    ("knife_slide", "swish", 5000, 0.2),
    ("milking", "pour", 600, 0.6),
    ("fire_on", "sizzle", 1500, 0.4),
    ("fire_start", "sizzle", 2200, 0.4),
    ("fire_place", "sizzle", 900, 1.0),
    # machines
    ("machine_on", "chirp", 440, 0.3),
    ("machine_move", "buzz", 120, 1.0),
    ("machine_press", "thud", 100, 0.25),
    ("machine_ticket_in", "chirp", 1250, 0.2),
    ("heavy_machine", "buzz", 70, 1.0),
    ("conveyor", "hum", 150, 1.0),
    ("printer", "buzz", 400, 0.8),
    ("shredder", "buzz", 260, 0.8),
    ("washing_machine", "hum", 90, 1.0),
    ("grindermachine", "buzz", 520, 0.8),
    ("grinding_metal", "sizzle", 6000, 0.8),
    ("atm", "chord", 660, 0.4),
    ("camera", "click", 5000, 0.12),
    ("phone", "ring", 1300, 0.8),
    ("alarm", "ring", 900, 1.0),
    ("alarm_laser", "chirp", 1800, 0.3),
    ("fan", "hum", 60, 1.0),
    ("tv1", "hum", 200, 1.0),
    ("tv2", "hum", 250, 1.0),
    ("tv3", "hum", 300, 1.0),
    ("canon", "thud", 60, 0.4),
    ("firework_explosion", "noise", 400, 0.7),
    ("jackpot_hit", "chord", 1047, 0.7),
    ("wheel_spinner", "tick", 1700, 1.0),
    ("floor_note1", "bell", 523, 0.5),
    ("floor_note2", "bell", 587, 0.5),
    ("floor_note3", "bell", 659, 0.5),
    ("floor_note4", "bell", 784, 0.5),
    ("floor_note5", "bell", 880, 0.5),
    ("billiard", "knock", 900, 0.12),
    ("ballHit", "knock", 1400, 0.08),
    ("tableHit", "knock", 500, 0.1),
    ("handle_move", "click", 600, 0.2),
    ("stick_light", "click", 1350, 0.12),
    # vehicles and rides
    ("car", "hum", 80, 1.0),
    ("bus", "hum", 55, 1.0),
    ("motorbike", "buzz", 95, 0.8),
    ("truck", "buzz", 65, 0.8),
    ("enter_car", "knock", 150, 0.25),
    ("santa_bell", "ring", 2100, 0.8),
    ("plane", "swish", 350, 1.0),
    ("plane_start", "buzz", 140, 0.8),
    ("plane_landing", "drop", 500, 0.8),
    ("carousel", "melody", 523, 2.0),
    ("seesaw", "chirp", 380, 0.4),
    ("pedestrian_start", "blip", 1600, 0.3),
    ("pedestrian_loop", "tick", 1000, 1.0),
    ("run", "tick", 400, 1.0),
    # home, care and craft
    ("garbage", "noise", 600, 0.3),
    ("garbage_jump", "chirp", 350, 0.25),
    ("clean_dirt", "swish", 2400, 0.3),
    ("broom", "swish", 1600, 1.0),
    ("brush", "swish", 2800, 0.3),
    ("comb", "tick", 2600, 1.0),
    ("hair_dryer", "hum", 240, 1.0),
    ("sponge_bubble", "bubble", 900, 0.4),
    ("bath_shower", "sizzle", 4500, 1.0),
    ("scissors", "click", 3500, 0.12),
    ("chalk", "sizzle", 5500, 0.3),
    ("pen_paper", "sizzle", 7000, 0.25),
    ("toilet", "pour", 500, 0.8),
    ("watering_can", "pour", 2200, 0.8),
    ("plant_grow", "chord", 440, 0.7),
    ("fish_to_water", "bubble", 1300, 0.3),
    ("toy_sound_magical", "chord", 880, 0.6),
    ("pegasus_magical", "chord", 587, 0.9),
    ("ghost", "melody", 220, 1.0),
    ("musicbox_tune", "melody", 784, 2.0),
    # animals
    ("cow", "voice", 150, 0.6),
    ("frog", "voice", 260, 0.3),
    ("petting_pet", "voice", 500, 0.3),
    ("whistle", "chirp", 2000, 0.4),
    ("dolphin_jump", "chirp", 1700, 0.3),
    ("wing1", "swish", 1000, 0.1),
    ("wing2", "swish", 1200, 0.1),
    # voice-overs
    ("vo_enjoying_neighborhood", "voice", 330, 1.2),
    ("vo_back_town", "voice", 350, 1.0),
    ("vo_welcome_neighborhood", "voice", 370, 1.3),
    ("vo_world_map", "voice", 390, 1.0),
    ("vo_welcome_ferla", "voice", 410, 1.2),
    ("vo_house_explore", "voice", 290, 1.1),
    ("vo_pet_hospital", "voice", 310, 1.1),
    ("vo_work_busy", "voice", 270, 0.9),
    ("vo_yummy_food", "voice", 430, 0.9),
    ("vo_grocery_store", "voice", 450, 1.1),
    ("vo_donuts_pizza", "voice", 470, 1.0),
    ("vo_skate_park", "voice", 490, 0.9),
    ("vo_beautiful_beach", "voice", 250, 1.1),
    ("vo_music_games", "voice", 510, 1.0),
    ("vo_mansion_explore", "voice", 230, 1.1),
    ("vo_airport_fun", "voice", 530, 0.9),
    ("vo_visit_aquarium", "voice", 550, 1.1),
    ("vo_spaceship_explore", "voice", 210, 1.2),
    ("vo_train_station", "voice", 570, 1.0),
    ("vo_theme_park", "voice", 590, 0.9),
    ("vo_park_relax", "voice", 200, 1.0),
    ("vo_farm_fun", "voice", 610, 0.8),
    ("vo_fall_season", "voice", 190, 1.0),
    ("vo_snow_winter", "voice", 630, 1.0),
    ("vo_christmas_season", "voice", 650, 1.2),
    ("vo_hotel_escape", "voice", 180, 1.0),
    ("vo_energetic_explorer", "voice", 670, 1.2),
    ("vo_good_explorer", "voice", 690, 1.0),
]

# Recipes whose clips the game loops: cut to whole cycles, no fade at the ends.
LOOPING = {"hum", "buzz", "tick", "sizzle", "melody"}


def env(i, n, attack=0.005, release=0.05):
    t, total = i / RATE, n / RATE
    return max(0.0, min(1.0, t / attack if attack else 1.0, (total - t) / release if release else 1.0))


def noise(rng, state, cutoff):
    # One-pole low-pass over white noise: a higher cutoff sounds brighter.
    a = min(1.0, 2 * math.pi * cutoff / RATE)
    state[0] += a * (rng.uniform(-1, 1) - state[0])
    return state[0]


def synth(name, recipe, pitch, seconds):
    rng = random.Random(name)
    n = int(seconds * RATE)
    if recipe in LOOPING and recipe != "melody":
        # A whole number of base cycles, so the loop joins without a click.
        cycles = max(1, round(seconds * pitch))
        n = int(round(cycles * RATE / pitch))
    out, st, phase = [], [0.0], 0.0
    for i in range(n):
        t = i / RATE
        u = i / n
        if recipe == "blip":
            s = math.sin(2 * math.pi * pitch * t) * (1 - u) ** 3
        elif recipe == "chirp":
            phase += 2 * math.pi * pitch * (1 + u) / RATE
            s = math.sin(phase) * env(i, n)
        elif recipe == "drop":
            phase += 2 * math.pi * pitch * (1.5 - u) / RATE
            s = math.sin(phase) * env(i, n, release=0.1)
        elif recipe == "click":
            s = (noise(rng, st, pitch) * 2 + 0.5 * math.sin(2 * math.pi * pitch * t)) * math.exp(-t * 60)
        elif recipe == "noise":
            s = noise(rng, st, pitch) * 2.5 * (1 - u) ** 2
        elif recipe == "swish":
            s = noise(rng, st, pitch * (0.5 + u)) * 2.5 * math.sin(math.pi * u)
        elif recipe == "thud":
            s = math.sin(2 * math.pi * pitch * (1 - 0.5 * u) * t) * math.exp(-t * 25) + noise(rng, st, 800) * math.exp(-t * 80)
        elif recipe == "knock":
            k = t % 0.09
            s = math.sin(2 * math.pi * pitch * k) * math.exp(-k * 50) * (1 if t < 0.18 else 0)
        elif recipe == "bell":
            s = (math.sin(2 * math.pi * pitch * t) + 0.4 * math.sin(2 * math.pi * pitch * 2.76 * t)) * math.exp(-t * 8) / 1.4
        elif recipe == "chord":
            notes = [1, 1.26, 1.5, 2]
            k = min(len(notes) - 1, int(u * len(notes)))
            s = sum(math.sin(2 * math.pi * pitch * r * t) for r in notes[: k + 1]) / (k + 1) * env(i, n, release=0.15)
        elif recipe == "splash":
            s = noise(rng, st, pitch * (1 - 0.8 * u)) * 3 * math.exp(-t * 6)
        elif recipe == "ring":
            s = math.sin(2 * math.pi * pitch * t) * (1 if (t * 12) % 1 < 0.5 else 0.2) * env(i, n)
        elif recipe == "crunch":
            s = noise(rng, st, pitch) * 3 * math.exp(-((t * 6) % 1) * 12)
        elif recipe == "gulp":
            k = (t * 3) % 1
            s = math.sin(2 * math.pi * pitch * (1 + k) * t) * math.sin(math.pi * k)
        elif recipe == "pour":
            s = noise(rng, st, pitch * (1 + 0.3 * math.sin(2 * math.pi * 7 * t))) * 2 * env(i, n, 0.05, 0.2)
        elif recipe == "bubble":
            k = (t * 8) % 1
            s = math.sin(2 * math.pi * pitch * (1 + 2 * k) * t) * (1 - k) ** 2
        elif recipe == "sizzle":
            s = noise(rng, st, pitch) * 1.5 * (0.7 + 0.3 * math.sin(2 * math.pi * 11 * t))
        elif recipe == "hum":
            s = 0.6 * math.sin(2 * math.pi * pitch * t) + 0.3 * math.sin(6 * math.pi * pitch * t)
        elif recipe == "buzz":
            s = 0.5 * (1 if math.sin(2 * math.pi * pitch * t) >= 0 else -1) * (0.8 + 0.2 * math.sin(2 * math.pi * 5 * t))
        elif recipe == "tick":
            k = (t * 5) % 1
            s = noise(rng, st, pitch) * 3 * math.exp(-k * 30)
        elif recipe == "melody":
            steps = [0, 4, 7, 12, 7, 4, 0, -5]
            k = int(u * len(steps))
            s = math.sin(2 * math.pi * pitch * 2 ** (steps[k] / 12) * t) * 0.8
        elif recipe == "voice":
            # Syllables: a buzzy tone through a moving vowel-like band.
            syl = max(1, int(seconds * 4))
            k = u * syl
            f = pitch * (1 + 0.25 * math.sin(1.7 * int(k) + len(name)))
            phase += 2 * math.pi * f / RATE
            vowel = 0.5 + 0.5 * math.sin(math.pi * (k % 1))
            s = (math.sin(phase) + 0.5 * math.sin(2 * phase) * vowel + 0.25 * math.sin(3 * phase)) * vowel * 0.6
        else:
            raise SystemExit(f"{name}: unknown recipe {recipe}")
        out.append(0.45 * s)
    return out


def write(path, samples, rate=RATE):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def demo_music():
    # Four bars of a C-major tune at 120 bpm; it loops without a gap.
    out = []
    for note in [60, 64, 67, 72, 67, 64, 60, 64, 65, 69, 72, 69, 67, 64, 62, 59]:
        f = 440 * 2 ** ((note - 69) / 12)
        n = int(0.25 * 16000)
        for i in range(n):
            t = i / 16000
            e = max(0.0, min(1.0, t / 0.01, (0.25 - t) / 0.08))
            s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t) + 0.15 * math.sin(6 * math.pi * f * t)
            out.append(0.25 * e * s / 1.45)
    return out


def demo_click():
    n = int(0.12 * 16000)
    return [0.4 * math.sin(2 * math.pi * (900 + 2500 * i / 16000) * i / 16000) * (1 - i / n) ** 2 for i in range(n)]


def check_table():
    names, voices = set(), set()
    for name, recipe, pitch, _ in SOUNDS:
        if name in names:
            raise SystemExit(f"{name} twice in the table")
        if (recipe, pitch) in voices:
            raise SystemExit(f"{name}: another clip already uses {recipe} at {pitch} Hz")
        names.add(name)
        voices.add((recipe, pitch))


if __name__ == "__main__":
    check_table()
    sfx = ROOT / "Sfx"
    kept = {f"{row[0]}.wav" for row in SOUNDS}
    for old in sfx.glob("*.wav"):
        if old.name not in kept:
            old.unlink()
    for name, recipe, pitch, seconds in SOUNDS:
        write(sfx / f"{name}.wav", synth(name, recipe, pitch, seconds))
    write(ROOT / "Demo" / "music.wav", demo_music(), 16000)
    write(ROOT / "Demo" / "click.wav", demo_click(), 16000)
    print(f"wrote {len(SOUNDS)} clips to {sfx} and the demo's two to {ROOT / 'Demo'}", file=sys.stderr)
