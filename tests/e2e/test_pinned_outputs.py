"""What users see, pinned: the SHA-256 of long batches in every format and of
long scripted screen runs. A change to the program's inner workings must
leave every one of them as it is; a change that means to alter an output
pins its new digest in the same commit.

Usage: python3 test_pinned_outputs.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import hashlib
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import tool_arguments
from terminal_harness import Checks

BATCH_SIZE = "20000"

# Seeds at one in the morning, at 10:00, one that crosses midnight after
# 10,000 warriors, one many days on (another starting state), and two in
# chosen mode. The JSON and CSV records were pinned again when they gained
# each warrior's code; without it they read as before. The Markdown and HTML
# sheets were pinned again when they gained the code, a line on remaking the
# warrior and a dash for a figure a table leaves out, and the HTML document
# its summary rows and the layout for phones.
BATCH_DIGESTS = {
    ("text", "--seed 1"):
        "7de1c7c0d515e520f2c2b61ffd07478294a6489659084b49120d0473528992ea",
    ("text", "--seed 3600000"):
        "8835e25e48e016ca1d39bf5e55303916a7763a94567176f13343ab80d2cabfcb",
    ("text", "--seed 8630000"):
        "b4520938006232c2baf48761ee1914a426ea8598bf868a5133f80d29b3649802",
    ("text", "--seed 4000000000000"):
        "42b6675323d0182daeb394b2062a61117884fe4f423c53c71d05ed2558c43dd0",
    ("text", "--seed 4321 --level 8.5"):
        "bb46d845f807b095dbca775f192a3858c10998c7099da29d42a7f39051401c88",
    ("text", "--seed 77 --level 18 --race enano --sex mujer"):
        "c9f4e0747043a62d5d68da835d6f7c278e3cd9181f5695099dec86bf6594a8f4",
    ("ansi", "--seed 1"):
        "f44d6d69fc1d4202ab2ef681da4137daeae2f4a5961dd812874e91f4372ab3b7",
    ("ansi", "--seed 3600000"):
        "dd056536895d5ced087b223224d3ada8c820487278df807b3af6b8b517d5fa1f",
    ("ansi", "--seed 8630000"):
        "e345ea1fcd613d9a23002bb2e63bae8752046227634d0bc7ac2effe2d260ff54",
    ("ansi", "--seed 4000000000000"):
        "fbc172ac87c4c558184c0ae450cadf26c44656491881665ceb37bcb22d2a5fa8",
    ("ansi", "--seed 4321 --level 8.5"):
        "df2e5168c4f3cc7ea53372a7b90a31930f4a8c6569f67e2e5756b61f5bff0131",
    ("ansi", "--seed 77 --level 18 --race enano --sex mujer"):
        "90e929d9736c6c5b16614aebae371093c29e7189ec878fcae24868d09b55dbc9",
    ("json", "--seed 1"):
        "4cb3b732505381a3e079ae17bf311d79ba31ccfad14a37502e3dea61f10e029f",
    ("json", "--seed 3600000"):
        "e8eaaedaba50201cddfcdc6a07242864444aadf76df44571bf10aad56daf1e83",
    ("json", "--seed 8630000"):
        "cec4719371df55604179c3fd875d177dabdcd4e928e7e6e4696b380dcbca987d",
    ("json", "--seed 4000000000000"):
        "890b0e888e2723aa110f6602c9865262c67df0ee4c11542aa67dd8181e84ca0f",
    ("json", "--seed 4321 --level 8.5"):
        "f743b29b19f3b96d0097652a53c9ab6607639b7fbfbe87bd7eadb6cd2e823c62",
    ("json", "--seed 77 --level 18 --race enano --sex mujer"):
        "051e4f04d3701f8e83d23daaa66ef6ef78dc04c93d4da6ca132828c04bdab64c",
    ("markdown", "--seed 1"):
        "0c9e0a8be6533a9814df63e017a0dacd69ab16afce5571883147515925e2d2ed",
    ("markdown", "--seed 3600000"):
        "98860eb8195dccadd91688ab5e58b68d6c32bc69b9ba16a60203948c2d69d9b3",
    ("markdown", "--seed 8630000"):
        "3c62c27d269238b901dbaea611cf54dec4092ad1be71a6496e47ef1c2d53998e",
    ("markdown", "--seed 4000000000000"):
        "4dcabf13f88f362b959980755ffc6b716d0b7c1810803b71ce03138f2e839b67",
    ("markdown", "--seed 4321 --level 8.5"):
        "f0f0911b0331da0fbc4c17b8f401525a2be30a151d25ff1edb89c367077136d5",
    ("markdown", "--seed 77 --level 18 --race enano --sex mujer"):
        "cc460c62a0deaf9224f9fc388a4a5300b59c1a0c4269c3397b4b2bd42f762aa8",
    ("csv", "--seed 1"):
        "67f858f54ccb2b5f9ca01f70e9d6b4b057b4bd41752977e81cf557a5127bc720",
    ("csv", "--seed 3600000"):
        "8a3d27d312cb5fd5aa54bd916f47e758f963ec1ffd04a51c700089c679e086de",
    ("csv", "--seed 8630000"):
        "cd3c03d8aae16ae2f76f4aaabb19b8998724255f9aad01d8e90871f1f2dc2155",
    ("csv", "--seed 4000000000000"):
        "63d50f620c306ced16f2f4b7cf91dd6ea6900ed4b949b538aa39b47b4e30eeba",
    ("csv", "--seed 4321 --level 8.5"):
        "db6d137c6bde5f51748e873f6aef6cd613d2ac35c5ea298c3cee62fe485d4844",
    ("csv", "--seed 77 --level 18 --race enano --sex mujer"):
        "e217eb726c538181b384ca3eba5836c8a7f8d1749ed39a550fe8ccf025bd4ee7",
    ("html", "--seed 1"):
        "a516101803f018aaf6d17610a2b9bd9c531c2654dbb36a2ea574d999b12195d9",
    ("html", "--seed 3600000"):
        "1be30feeb935eb0e56ce177cd68abe35ea05e18dc27b5c81c3190b87fcff2732",
    ("html", "--seed 8630000"):
        "c6bb05e3de05841923b29868347ecdc75e0442ae2b5344426fb29b35dc438b92",
    ("html", "--seed 4000000000000"):
        "a7874c8386a000529f6eb0a8bb98bacade888d89596eaede6095d1febca34316",
    ("html", "--seed 4321 --level 8.5"):
        "f3950533274929be5d8b53277b211556ee648d8d784bb4d8396bf8d4e27ab4f9",
    ("html", "--seed 77 --level 18 --race enano --sex mujer"):
        "ad56d4575a64eca61a3e0b2ac599c721644960fab5a289373e8df3b830ad918f",
    # Chosen mode for every other race, with and without a chosen sex.
    ("json", "--seed 99 --level 3 --race elfo --sex varon"):
        "46630ad3c3762cc98faffe9e2aa3d49038d6bd1bb0c502488e8dbf3c1e23a8ae",
    ("json", "--seed 12345 --level 12 --race semielfo"):
        "752f96336bcf259ff0ea0f837d4184510b55f92c8dd2af513d11c6f1e3269d87",
    ("json", "--seed 500 --level 0 --race halfling --sex mujer"):
        "16ea59394e27e69cc376d99246ff1e21c8690508a776602fd7c7d8f7d264b5bc",
    ("json", "--seed 7000000 --level 18 --race humano"):
        "d23b7995c23c559390c0005f1e7535725efb2d8bf277974351dc2ca4b11255ca",
    ("ansi", "--seed 99 --level 3 --race elfo --sex varon"):
        "0692444f8f3fd5a51cd04e7c37f4226101a40b2b60b1fbb9be7acccb31555e30",
    ("text", "--seed 500 --level 0 --race halfling --sex mujer"):
        "ca642225a4e691832fa5d3df00ac2219a0cf34b73df8aeb582485a785019fe56",
}

# 120 random warriors, other keys that make one, and every dialog path:
# levels 0, 9, 18 (with ignored menu keys), a redo after letters, out of
# range then valid, Backspace, Overflow, a fraction, the empty line as 0;
# then more random warriors and E. 184 key waits in all.
SCREEN_KEYS = (" " * 120 + "x7\\e<F1><Up><Home><PgDn><Del>" + "\\r0\\r11" + " " + "\\r9\\r32"
               + "\\r18\\r9x52" + "\\rabc\\r5\\r20" + "\\r19\\r-1\\r18.5\\r3\\r00"
               + "\\r12\\b\\b7\\r45" + "\\r1e39\\r4\\r11" + "\\r2.5\\r01" + "\\r\\r12" + " " * 40
               + "E")

SCREEN_DIGESTS = {
    "10:00:28.11": "8ba19bec5a7ab3c4e4e04437c03566372d0b6f4622dad79327537418e9d4d56e",
    "23:59:59.99": "d3f756de5755d94f4afdaf7645411ea1e72c85969a776e975a024f1c923736d6",
}

# A long run of random warriors on the screen, every sheet painted in turn.
LONG_SCREEN_KEYS = " " * 1500 + "E"
LONG_SCREEN_TIME = "07:30:00.00"
LONG_SCREEN_DIGEST = "79ad30009e9bf9dfca68bd89aff381026ac795dd64460b5c2b57777d0da9eccf"


def digest(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600,
                            check=False)
    if result.returncode != 0:
        return f"exit status {result.returncode}: {result.stderr.decode(errors='replace')}"
    return hashlib.sha256(result.stdout).hexdigest()


def main():
    program, model = tool_arguments(sys.argv, "test_pinned_outputs.py")
    runs = {}
    for (output_format, options), pinned in BATCH_DIGESTS.items():
        command = [program, "-n", BATCH_SIZE, *options.split(), "--format", output_format]
        runs[" ".join(command[1:])] = (command, pinned)
    for time, pinned in SCREEN_DIGESTS.items():
        command = [model, "--time", time, "--keys", SCREEN_KEYS]
        runs[f"screen model at {time}"] = (command, pinned)
    runs["1500 warriors on the screen"] = (
        [model, "--time", LONG_SCREEN_TIME, "--keys", LONG_SCREEN_KEYS], LONG_SCREEN_DIGEST)
    checks = Checks()
    with ThreadPoolExecutor(max_workers=4) as pool:
        digests = dict(zip(runs, pool.map(digest, (command for command, _ in runs.values()))))
    for name, (_, pinned) in runs.items():
        found = digests[name]
        checks.check(name, [] if found == pinned else [f"digest {found}, pinned {pinned}"])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
