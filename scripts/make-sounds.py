#!/usr/bin/env python3
"""Synthesizes the app's sound clips into resources/sounds/ (16 kHz, 16-bit mono WAV).

Morse letters carry their own gaps: one unit between elements and the
three-unit letter gap at the end, so clips played one after another are
spaced right; "space" adds the rest of the seven-unit word gap.
"""
import math
import os
import struct
import wave

RATE = 16000
UNIT = 0.08          # seconds: a dot at about 15 words per minute
TONE = 700.0         # Hz
RAMP = 0.005         # seconds of fade at each edge, against clicks
AMPLITUDE = 0.6

MORSE = {
    'A': '.-', 'B': '-...', 'C': '-.-.', 'D': '-..', 'E': '.', 'F': '..-.', 'G': '--.', 'H': '....',
    'I': '..', 'J': '.---', 'K': '-.-', 'L': '.-..', 'M': '--', 'N': '-.', 'O': '---', 'P': '.--.',
    'Q': '--.-', 'R': '.-.', 'S': '...', 'T': '-', 'U': '..-', 'V': '...-', 'W': '.--', 'X': '-..-',
    'Y': '-.--', 'Z': '--..',
    '0': '-----', '1': '.----', '2': '..---', '3': '...--', '4': '....-', '5': '.....',
    '6': '-....', '7': '--...', '8': '---..', '9': '----.',
}


def tone(seconds, freq, amplitude=AMPLITUDE):
    n = int(seconds * RATE)
    ramp = int(RAMP * RATE)
    out = []
    for i in range(n):
        edge = min(1.0, i / ramp, (n - 1 - i) / ramp) if ramp else 1.0
        out.append(amplitude * max(0.0, edge) * math.sin(2 * math.pi * freq * i / RATE))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def morse(code):
    samples = []
    for i, element in enumerate(code):
        if i:
            samples += silence(UNIT)
        samples += tone(UNIT if element == '.' else 3 * UNIT, TONE)
    return samples + silence(3 * UNIT)


def anchor_alarm():
    samples = []
    for _ in range(4):
        samples += tone(0.25, 880.0, 0.8) + tone(0.25, 660.0, 0.8)
    return samples


def chat_notice():
    return tone(0.09, 988.0, 0.5) + silence(0.03) + tone(0.14, 1319.0, 0.5)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'sounds')
    for letter, code in MORSE.items():
        write(os.path.join(root, 'morse', letter + '.wav'), morse(code))
    write(os.path.join(root, 'morse', 'space.wav'), silence(4 * UNIT))
    write(os.path.join(root, 'anchor_alarm.wav'), anchor_alarm())
    write(os.path.join(root, 'chat_notice.wav'), chat_notice())


if __name__ == '__main__':
    main()
