#!/usr/bin/env python3
"""The set-ups and command lines on which the native kalvo-batch and the wasm one
must agree byte for byte: every example with "." and with the decimal comma,
random geometries with random switches, the cycloid, the light runs, bad inputs,
long number texts, operations in the middle of a run and small studies.

A case is (name, kind, arguments). A "run" is started with --model, a data folder,
a trace and a saved set-up, so that every output of a run is compared; a "study"
(--sweep) with its data folder only. The random cases come from one seeded
generator: the same seed, the same cases.

    cases.py EXAMPLES_DIR [SEED]    prints them, one a line
"""
import random
import sys
from pathlib import Path

DEFAULT_SEED = 22


def number(x, comma):
    """A field's text as a user types it: up to four significant digits."""
    text = f"{x:.4g}"
    return text.replace(".", ",") if comma else text


def example_cases(examples):
    runs = {
        "start": ["Check6=1", "Command1", "ticks=800"],
        "light": ["Check6=1", "Command11"],
        "twice": ["Command1", "ticks=800", "Command1", "ticks=800"],
        "preview-v0": ["Command7", "Command12", "Check6=1", "Command1", "ticks=300", "Command2", "Command10",
                       "Command10", "Command3", "ticks=50"],
    }
    for path in sorted(Path(examples).glob("*.kalvo")):
        for comma in (False, True):
            for what, actions in runs.items():
                locale = ["--decimal-comma"] if comma else []
                yield (f"example-{path.stem}-{what}{'-comma' if comma else ''}", "run",
                       locale + ["--setup", str(path)] + actions)


def default_race_cases():
    for ticks in (0, 1, 50, 200, 600, 1000):
        yield f"race-ticks{ticks}", "run", ["Check6=1", "Command1", f"ticks={ticks}"]
    yield "race-stop-step-continue", "run", ["Check6=1", "Command1", "ticks=200", "Command2", "Command10",
                                             "Command10", "Command3", "ticks=100"]
    for finer in (4, 10, 20, 40):
        yield f"race-dfi-finer{finer}", "run", ["Check6=1"] + ["Command8"] * finer + ["Command1", "ticks=300"]
    yield "race-dfi-coarser", "run", ["Check6=1", "Command1", "ticks=100"] + ["Command9"] * 5 + ["ticks=100"]
    yield "race-scales-mid-run", "run", ["Check6=1", "Command1", "ticks=150", "Text29=0.5", "Text3=2",
                                         "Text51=0.2", "ticks=150"]
    yield "race-continue-before-start", "run", ["Command3", "ticks=5", "Command10"]
    yield "race-clear-mid-run", "run", ["Check6=1", "Command1", "ticks=100", "Command5", "ticks=100"]
    yield "race-new-start-mid-run", "run", ["Check6=1", "Command1", "ticks=100", "Text19=6", "Command1",
                                            "ticks=300"]


# Switches a random geometry may take, each with the fields it needs.
def random_switches(rnd, comma):
    pick = []
    if rnd.random() < 0.3:
        pick += ["Check7=1", f"Text41={number(rnd.uniform(0.3, 4.0), comma)}"]
    if rnd.random() < 0.3:
        pick += ["Check12=1", f"Text40={number(rnd.uniform(-3, 4), comma)}"]
    if rnd.random() < 0.25:
        pick += ["Check13=1"]
    if rnd.random() < 0.2:
        pick += ["Check17=1", f"Text24={number(rnd.uniform(-2, 3), comma)}"]
    pick += rnd.sample(["Option5=1", "Option6=1", "Option10=1", "Option11=1", "Option16=1", "Option17=1",
                        "Option18=1", "Option19=1", "Option8=1", "Option9=1"], rnd.randint(0, 3))
    pick += rnd.sample(["Check8=1", "Check9=1", "Check10=1", "Check11=1", "Check16=1", "Check18=1",
                        "Check19=1", "Check20=1", "Check21=1", "Check5=1", "Check1=0", "Check4=0"],
                       rnd.randint(0, 3))
    pick += rnd.sample(["Option1=1", "Option2=1", "Option3=1", "Option4=1", "Option7=1"], 1)
    if rnd.random() < 0.3:
        pick += [f"Text4={number(rnd.uniform(50, 4000), comma)}"]
    if rnd.random() < 0.2:
        pick += [f"Text5={number(rnd.uniform(0, 2), comma)}", f"Text18={number(rnd.uniform(0, 0.5), comma)}"]
    if rnd.random() < 0.2:
        pick += [f"Text16={number(rnd.uniform(-5, 5), comma)}", f"Text17={number(rnd.uniform(-5, 5), comma)}"]
    if rnd.random() < 0.15:
        pick += [f"Text7={number(rnd.uniform(-2, 2), comma)}", f"Text8={number(rnd.uniform(-2, 2), comma)}"]
    if rnd.random() < 0.15:
        pick += [f"Text1={number(rnd.uniform(0.2, 5), comma)}", f"Text2={number(rnd.uniform(-1, 1), comma)}",
                 f"Text12={number(rnd.uniform(-3, 3), comma)}"]
    if rnd.random() < 0.15:
        pick += [f"Text54={number(rnd.choice([0.001, 0.002, 0.01, 0.02]), comma)}"]
    if rnd.random() < 0.1:
        pick += [rnd.choice(["Option12=1", "Option13=1", "Option14=1", "Option15=1"])]
    return pick


def random_geometry_cases(rnd, count):
    for k in range(count):
        comma = rnd.random() < 0.3
        where = [f"Text9={number(rnd.uniform(-10, -1), comma)}", f"Text10={number(rnd.uniform(1, 10), comma)}",
                 f"Text19={number(rnd.uniform(1, 12), comma)}", f"Text20={number(rnd.uniform(-8, -0.5), comma)}"]
        actions = ["Check6=1"] + where + random_switches(rnd, comma)
        if rnd.random() < 0.15:
            actions += [f"Text25={number(rnd.uniform(0.5, 5), comma)}", "Command12"]
        if rnd.random() < 0.1:
            actions += ["Command7"]
        ticks = rnd.choice([100, 300, 700])
        actions += ["Command1", f"ticks={ticks}"]
        if rnd.random() < 0.2:
            actions += ["Command2", "Command10", "Command8", "Command8", "Command3", "ticks=50"]
        yield f"random-{k:03d}{'-comma' if comma else ''}", "run", (["--decimal-comma"] if comma else []) + actions


def cycloid_cases(rnd):
    for angle in (0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.1, 3.3, 3.8, 4.5, 6.0):
        yield f"cycloid-end-angle-{angle}", "run", ["Check6=1", "Check7=1", f"Text41={angle}", "Option2=1",
                                                    "Command1", "ticks=500"]
    # Short pieces of large arches: steep drops over short spans, the finer search step.
    for dx, dy in ((0.1, -10), (0.5, -8), (0.05, -3), (2, -0.2), (11, -0.05)):
        yield f"cycloid-short-{dx}-{dy}", "run", ["Check6=1", "Text9=-1", "Text10=5", f"Text19={-1 + dx:.4g}",
                                                  f"Text20={dy}", "Option2=1", "Command1", "ticks=400"]
    for k in range(8):
        finer = rnd.randint(0, 30)
        yield f"cycloid-random-{k}", "run", (["Check6=1", f"Text19={rnd.uniform(1, 12):.4g}",
                                              f"Text20={rnd.uniform(-8, 2):.4g}", "Option2=1"]
                                             + ["Command8"] * finer + ["Command1", "ticks=400"])


def light_cases(rnd):
    for k in range(20):
        comma = rnd.random() < 0.3
        actions = [f"Text9={number(rnd.uniform(0.5, 5), comma)}", f"Text19={number(rnd.uniform(3, 15), comma)}",
                   "Check15=1"]
        if rnd.random() < 0.6:
            actions += ["Check14=1", f"Text25={number(rnd.uniform(0.001, 0.15), comma)}",
                        rnd.choice(["Option10=1", "Option11=1"])]
        actions += ["Check6=1", "Command11"]
        yield f"light-{k:02d}{'-comma' if comma else ''}", "run", (["--decimal-comma"] if comma else []) + actions
    # Asked after every layer: the answers stop it part way.
    yield "light-asked-stops", "run", ["--answers", "yes,yes,yes,no", "Check6=1", "Command11"]
    yield "light-then-race", "run", ["Check15=1", "Command11", "Check6=1", "Command1", "ticks=300"]


def bad_input_cases(here):
    bad = {
        "bad-step-text": ["Check6=1", "Command1", "ticks=200", "Text54=x", "Command1", "Command3", "ticks=200"],
        "bad-mass-zero": ["Text1=0", "Check6=1", "Command1", "ticks=50"],
        "bad-huge-stiffness": ["Text4=1e400", "Command1", "ticks=50"],
        "bad-exponent-range": ["Text21=40000", "Command1", "ticks=50"],
        "bad-exponent-overflow": ["Text21=400", "Command1", "ticks=50"],
        "bad-empty-field": ["Text9=", "Command1", "ticks=50"],
        "bad-scale-zero-mid-run": ["Check6=1", "Command1", "ticks=100", "Text29=0", "ticks=100"],
        "bad-scale-text-mid-run": ["Check6=1", "Command1", "ticks=100", "Text3=abc", "ticks=100"],
        "bad-display-every-zero": ["Text55=0", "Command1", "ticks=50"],
        "bad-comma-in-point-locale": ["Text19=7,5", "Command1", "ticks=50"],
        "bad-point-in-comma-locale": ["--decimal-comma", "Text19=7.5", "Command1", "ticks=50"],
        "bad-start-on-end": ["Text9=5", "Text10=-3", "Text19=5", "Text20=-3", "Command1", "ticks=50"],
        "bad-vertical-line": ["Text19=-5", "Text20=-3", "Command1", "ticks=200"],
        "bad-end-above-start": ["Text20=15", "Check6=1", "Command1", "ticks=200"],
        "bad-cycloid-bent-up": ["Check7=1", "Text41=0.1", "Text20=-0.1", "Command1", "ticks=200"],
        "bad-tiny-step": ["Text54=1e-300", "Command1", "ticks=20"],
        "bad-huge-charge": ["Text22=300", "Text12=9", "Command1", "ticks=20"],
        "bad-colour": ["Text50=9", "Check5=1", "Command1", "ticks=50"],
        "bad-light-layers": ["Check15=1", "Check14=1", "Text25=-1", "Command11"],
        "bad-unknown-control": ["Text99=1", "Command1"],
        "bad-ticks-text": ["Command1", "ticks=many"],
        "bad-setup-missing": ["--setup", "/nonexistent/kalvo/none.kalvo", "Command1", "ticks=10"],
        "bad-setup-not-json": ["--setup", str(here / "cases.py"), "Command1", "ticks=10"],
        "bad-rz-zero": ["Text13=0", "Command1", "ticks=50"],
        "bad-field-degree-sphere": ["Option6=1", "Option11=1", "Text13=1", "Text23=-3", "Command1", "ticks=300"],
    }
    for name, actions in bad.items():
        yield name, "run", actions


def long_number(rnd, comma):
    """A number text with up to seventeen digits and any exponent, subnormals and
    overflows among them: read by the C++ library's (or musl's) conversion, written
    back in fifteen digits into kalvo.dat and whole into the JSON."""
    digits = "".join(rnd.choice("0123456789") for _ in range(rnd.randint(1, 17)))
    exponent = rnd.randint(-12, 12) if rnd.random() < 0.7 else rnd.randint(-330, 310)
    text = f"{rnd.choice(['', '-'])}{digits[0]}.{digits[1:] or '0'}E{exponent}"
    return text.replace(".", ",") if comma else text


def number_text_cases(rnd):
    for k in range(16):
        comma = k % 2 == 1
        fields = [f"Text{n}={long_number(rnd, comma)}" for n in (1, 2, 7, 8, 16, 17)]
        yield (f"number-texts-{k:02d}{'-comma' if comma else ''}", "run",
               (["--decimal-comma"] if comma else []) + fields + ["Check6=1", "Command1", "ticks=3"])


def study_cases():
    yield "study-end-points", "study", ["--sweep", "Text19=3:12:3", "--sweep", "Text20=-6:0:2", "--columns",
                                        "Text61,Text62,Text63,Text64,Tk[2]", "Check6=1", "Command1", "ticks=2000"]
    yield "study-stiffness-comma", "study", ["--decimal-comma", "--sweep", "Text4=10:1000:90", "--columns",
                                             "Text61,Text62,messages", "Command1", "ticks=800"]
    yield "study-cycloid-angle", "study", ["--jobs", "3", "--sweep", "Text41=0.5:4:0.5", "--columns",
                                           "Text62,fiK2,R2,messages", "Check7=1", "Check6=1", "Command1",
                                           "ticks=600"]
    yield "study-light", "study", ["--sweep", "Text25=0.01:0.1:0.03", "--columns", "Text31,Text41,messages",
                                   "Check15=1", "Check14=1", "Command11"]


def all_cases(examples, seed=DEFAULT_SEED):
    rnd = random.Random(seed)
    here = Path(__file__).resolve().parent
    cases = []
    cases += example_cases(examples)
    cases += default_race_cases()
    cases += random_geometry_cases(rnd, 150)
    cases += cycloid_cases(rnd)
    cases += light_cases(rnd)
    cases += bad_input_cases(here)
    cases += number_text_cases(rnd)
    cases += study_cases()
    names = [c[0] for c in cases]
    assert len(names) == len(set(names)), "two cases of one name"
    return cases


if __name__ == "__main__":
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_SEED
    for name, kind, args in all_cases(sys.argv[1], seed):
        print(name, kind, " ".join(args), sep="\t")
