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
# each warrior's code; without it they read as before.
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
        "50530b64b90d86239f14a5f03e40b34f561df8c9db03987e7afd4f145dfc74c9",
    ("markdown", "--seed 3600000"):
        "ee736bc681e6cd334df33a6623ca12c549cce7978695bbf52753f6d0ef07cf2a",
    ("markdown", "--seed 8630000"):
        "db7de743c5355b1e0fec2c5fa41461c8624a78794cbf6e7a0b4f126deb370498",
    ("markdown", "--seed 4000000000000"):
        "822791b34858a67de183e07d527ea7bc020ccb363145e0a1ce6e0ee867c67235",
    ("markdown", "--seed 4321 --level 8.5"):
        "d6833997e2361b92c288f0103ff26f66e4f02ebc1b044a52e6e16de03f3335f0",
    ("markdown", "--seed 77 --level 18 --race enano --sex mujer"):
        "4a1cce1e043a10b953d0f49245c99dfcccf4640b974a7c4444514f72bf5917a7",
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
        "38fa348b7d71938c7115fd71a348e100eaa906b2132b521bcc9586b2701aa9e6",
    ("html", "--seed 3600000"):
        "86d613bbf6ff88ad3c0218f1e53e8f0966930e5cc02b76c23545f4843bb7b429",
    ("html", "--seed 8630000"):
        "dcbc26dbdc3a6aad29f65988ec978f6c92f0aadf514957a8cf3854d1ca25fde4",
    ("html", "--seed 4000000000000"):
        "5716c367a76167f75afca090c91e8cab424120694033bc07296a6469b105c0cb",
    ("html", "--seed 4321 --level 8.5"):
        "2690cb2e0e8e4fdf2788064c3e95b758b858597ebd0479bf36d91e200f4b9181",
    ("html", "--seed 77 --level 18 --race enano --sex mujer"):
        "ef7211e1f9f69afe9d5183678709eb2dba669a38e7d1145d7f93363ac8b8a435",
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
