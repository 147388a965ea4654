#!/usr/bin/env python3
"""The .deb as a player gets it: packed by packaging/build_deb.sh from the build
tree, checked by lintian, hardening-check, desktop-file-validate and
appstreamcli, its file list, times and licences read, then installed with
apt-get, started from its menu entry's command line under a real X server, seen
on the title with its icon on the window, quit with Escape, and removed again
with nothing left behind.

Installing needs root (or sudo without a password); without it the package is
still built and checked, and the test reports SKIP for the rest.

usage: package_test.py --build DIR --source DIR --version X.Y.Z --artifacts DIR
"""
import argparse
import fcntl
import gzip
import os
import re
import shlex
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_test  # noqa: E402  (its X server, screenshots and title comparison)
from e2e_test import check, failures  # noqa: E402

SKIP = 77  # ctest's SKIP_RETURN_CODE for this test
# A desktop session's PATH on Debian (/etc/profile): the menu runs Exec= with it.
SESSION_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
ICON_SIZES = (16, 32, 48, 64, 128, 256, 512)
WINDOW_ICON_SIZE = 64
LOCK_WAIT = "600"  # seconds to wait for another apt or dpkg user
APP_ID = "io.github.quillmoor.quillmoor"  # the menu entry, metainfo and icons; the command is quillmoor
HOMEPAGE = "https://quillmoor.github.io/"
# What hardening-check must find in the packed game. Control-flow protection is
# not asked for: Debian 12's C start files carry no CET note, so no program
# linked here can be marked for it.
HARDENING = ("Position Independent Executable", "Stack protected", "Fortify Source functions",
             "Read-only relocations", "Immediate binding")


def expected_files():
    files = {"usr/games/quillmoor",
             f"usr/share/applications/{APP_ID}.desktop",
             f"usr/share/metainfo/{APP_ID}.metainfo.xml",
             "usr/share/man/man6/quillmoor.6.gz",
             "usr/share/lintian/overrides/quillmoor",
             "usr/share/doc/quillmoor/README.md",
             "usr/share/doc/quillmoor/copyright",
             "usr/share/doc/quillmoor/changelog.gz"}
    files |= {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def run(command, **kwargs):
    print("$ " + " ".join(shlex.quote(w) for w in command), flush=True)
    return subprocess.run(command, text=True, capture_output=True, **kwargs)


def show(result):
    for text in (result.stdout, result.stderr):
        if text.strip():
            print(text.rstrip(), flush=True)


# --- the package and its checks --------------------------------------------------------------

def build_package(args):
    out = os.path.join(args.artifacts, "deb")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    made = run([os.path.join(args.source, "packaging", "build_deb.sh"), args.build, out])
    show(made)
    deb = os.path.join(out, f"quillmoor_{args.version}_amd64.deb")
    check(made.returncode == 0 and os.path.isfile(deb), f"build_deb.sh packs {os.path.basename(deb)}")
    if os.path.isfile(deb):
        os.chmod(out, 0o755)  # apt's download user reads the file from here
        print(f"      size: {os.path.getsize(deb)} bytes", flush=True)
    return deb if os.path.isfile(deb) else None


def control_field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


def tagged(output, *kinds):
    """The validator's lines of the given kinds ("E:" errors, "W:" warnings)."""
    return [line for line in output.splitlines() if line[:2] in kinds]


def check_control(args, deb):
    print("      Depends: " + control_field(deb, "Depends"), flush=True)
    check(control_field(deb, "Version") == args.version, f"the package's version is {args.version}")
    check(control_field(deb, "Section") == "games", "the package is in Section games")
    depends = control_field(deb, "Depends")
    check(all(lib in depends for lib in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libpng16-16",
                                         "libvorbisfile3")),
          "Depends names the libraries the game links (from dpkg-shlibdeps)")


def check_lintian(deb):
    result = run(["lintian", "--pedantic", "--display-info", "--display-experimental", deb])
    show(result)
    # Every tag fails, down to the pedantic ones: each is a point the package can meet
    # (the one false alarm is overridden in packaging/quillmoor.lintian-overrides).
    tags = tagged(result.stdout, "E:", "W:", "I:", "P:", "X:")
    check(not tags, f"lintian --pedantic finds nothing to say ({len(tags)} tags)")
    check(not [t for t in tags if "hardening-" in t], "lintian finds the hardening Debian asks for")


def commit_time(args):
    """SOURCE_DATE_EPOCH as build_deb.sh takes it: given, or the last commit's time."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    out = run(["git", "-C", args.source, "log", "-1", "--format=%ct"]).stdout.strip()
    return int(out) if out.isdigit() else None


def check_archives(args, deb):
    """What makes two packings of one commit the same bytes: in both archives every
    member at the commit's time, owned by root, in sorted order."""
    when = commit_time(args)
    for kind in ("--fsys-tarfile", "--ctrl-tarfile"):
        tar_bytes = subprocess.run(["dpkg-deb", kind, deb], capture_output=True, check=True).stdout
        with tempfile.TemporaryFile() as f:
            f.write(tar_bytes)
            f.seek(0)
            with tarfile.open(fileobj=f) as tar:
                members = tar.getmembers()
        names = [m.name for m in members]
        odd_times = sorted({m.mtime for m in members} - {when})
        check(odd_times == [], f"{kind}: every member dated at the commit, {when} ({odd_times[:3]})")
        check(all(m.uid == m.gid == 0 and m.uname == m.gname == "root" for m in members),
              f"{kind}: every member owned by root")
        check(names == sorted(names), f"{kind}: members in sorted order")


def check_hardening(root):
    game = os.path.join(root, "usr/games/quillmoor")
    result = run(["hardening-check", "--nocfprotection", game])
    show(result)
    found = dict(line.strip().split(": ", 1) for line in result.stdout.splitlines()[1:]
                 if ": " in line)
    missing = [name for name in HARDENING if not found.get(name, "").startswith("yes")]
    check(result.returncode == 0 and not missing,
          f"hardening-check passes on the packed game ({missing or 'all five found'})")


def check_contents(args, deb, root):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    files = {line.split()[-1].lstrip("./") for line in listing if not line.startswith("d")}
    missing = expected_files() - files
    extra = files - expected_files()
    check(not missing, f"every file is in place ({sorted(missing) or 'none missing'})")
    check(not extra, f"nothing else is packed: no tests, benchmarks or tools ({sorted(extra) or 'none'})")
    with open(os.path.join(root, "usr/games/quillmoor"), "rb") as f:
        game = f.read()
    check(b"gtest" not in game and b"quillmoor-sim" not in game,
          "the packed game has no test or tool code linked in")

    desktop = os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")
    result = run(["desktop-file-validate", desktop])
    show(result)
    check(result.returncode == 0 and not result.stdout.strip(), "desktop-file-validate passes")
    # The screenshots are addressed on the game's web home, which this machine cannot reach.
    metainfo = os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    result = run(["appstreamcli", "validate", "--pedantic", "--no-net", "--explain", metainfo])
    show(result)
    # Down to the pedantic hints: nothing at all (hence an id all in lower case).
    said = tagged(result.stdout, "E:", "W:", "I:", "P:")
    check(result.returncode == 0 and not said,
          f"appstreamcli validate --pedantic has nothing to say ({said})")

    # One version everywhere: the package, the metainfo's release and the manual page.
    with open(metainfo) as f:
        text = f.read()
    check(f'<release version="{args.version}"' in text, "the metainfo's release is the version")
    for line in (f"<id>{APP_ID}</id>", "<metadata_license>CC0-1.0</metadata_license>",
                 "<project_license>Zlib AND CC-BY-4.0</project_license>",
                 f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>',
                 f'<url type="homepage">{HOMEPAGE}</url>', f"<binary>quillmoor</binary>"):
        check(line in text, f"the metainfo says {line}")
    shots = re.findall(r"<image[^>]*>([^<]*)</image>", text)
    check(shots and all(s.startswith(HOMEPAGE) for s in shots),
          f"the screenshots live on the game's home ({shots})")
    with open(desktop) as f:
        entry = f.read()
    check(f"Icon={APP_ID}\n" in entry and "Exec=quillmoor\n" in entry,
          "the menu entry shows the id's icon and runs quillmoor")
    check(control_field(deb, "Homepage") == HOMEPAGE, f"the package's Homepage is {HOMEPAGE}")
    check_copyright(os.path.join(root, "usr/share/doc/quillmoor/copyright"))
    with gzip.open(os.path.join(root, "usr/share/man/man6/quillmoor.6.gz"), "rt") as f:
        page = f.read()
    check('.TH QUILLMOOR 6 ' in page and f'"Quillmoor {args.version}"' in page,
          "the manual page is in section 6 and shows the version")


def check_copyright(path):
    """The machine-readable copyright: the code under zlib, the pictures and sounds
    under CC BY 4.0, each licence's text in full."""
    with open(path) as f:
        paragraphs = [p for p in f.read().split("\n\n") if p.strip()]
    fields = [dict(line.split(": ", 1) for line in p.splitlines() if ": " in line and line[0] != " ")
              for p in paragraphs]
    check(fields[0].get("Format", "").endswith("/copyright-format/1.0/"),
          "the copyright file is in the machine-readable format")
    by_files = {f["Files"].split()[0]: f.get("License") for f in fields if "Files" in f}
    check(by_files.get("*") == "Zlib" and by_files.get("assets/*") == "CC-BY-4.0",
          f"the code is under Zlib, the assets under CC-BY-4.0 ({by_files})")
    texts = {p.splitlines()[0][len("License: "):]: len(p.splitlines()) for p in paragraphs
             if p.startswith("License: ")}
    check(texts.get("Zlib", 0) > 10 and texts.get("CC-BY-4.0", 0) > 300,
          f"both licences' full texts are there ({texts})")


# --- installed, played, removed ---------------------------------------------------------------

def as_root():
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"],
                                               capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


def apt(sudo, *words):
    # Other apt users (another build installing its packages) are waited for, not failed on.
    return run([*sudo, "flock", "-w", LOCK_WAIT, "/tmp/apt.lock",
                "env", "DEBIAN_FRONTEND=noninteractive",
                "apt-get", "-o", "DPkg::Lock::Timeout=" + LOCK_WAIT, "-y", *words])


def installed():
    status = run(["dpkg-query", "-W", "-f=${Status}", "quillmoor"]).stdout
    return "install ok installed" in status


def exec_line(desktop):
    with open(desktop) as f:
        for line in f:
            if line.startswith("Exec="):
                return [w for w in shlex.split(line[len("Exec="):].strip()) if not w.startswith("%")]
    return []


def window_icon(game):
    """The ARGB numbers of the window's _NET_WM_ICON: width, height, then the pixels."""
    # Asked for as plain numbers: by default xprop draws the icon as text.
    result = subprocess.run(["xprop", "-name", "Quillmoor", "-notype", "-f", "_NET_WM_ICON", "32c",
                             " = $0+\n", "_NET_WM_ICON"],
                            env=game.env(), capture_output=True, text=True)
    _, _, numbers = result.stdout.partition("=")
    return [int(n) for n in numbers.replace(",", " ").split() if n.isdigit()]


def committed_icon(source, size):
    png = os.path.join(source, "packaging", "icons", f"quillmoor-{size}.png")
    rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout
    return [size, size] + [(rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]
                           for i in range(0, len(rgba), 4)]


class InstalledGame(e2e_test.Game):
    """The e2e test's game under Xvfb, started the way the desktop menu starts it."""

    def __init__(self, args, command):
        super().__init__(args, 1024, 768, "installed")
        self.command = command

    def env(self):
        env = super().env()
        env["PATH"] = SESSION_PATH
        env["SDL_AUDIODRIVER"] = "dummy"
        env.pop("SDL_DISKAUDIOFILE", None)
        return env

    def launch(self):
        self.started = time.monotonic()
        self.proc = subprocess.Popen(self.command, env=self.env(), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        return True


def play_installed(args):
    desktop = f"/usr/share/applications/{APP_ID}.desktop"
    command = exec_line(desktop)
    found = shutil.which(command[0], path=SESSION_PATH) if command else None
    check(found == "/usr/games/quillmoor", f"the menu entry's command {command} runs {found}")
    if not found:
        return
    game = InstalledGame(args, command)
    try:
        game.start_x()
        game.launch()
        match, deadline = 0.0, time.monotonic() + 30
        while time.monotonic() < deadline and game.proc.poll() is None:
            if subprocess.run(["xdotool", "search", "--name", "Quillmoor"], env=game.env(),
                              capture_output=True).returncode == 0:
                match = e2e_test.title_matches_picture(game, game.shot("title"))
                if match > 0.98:
                    break
            time.sleep(0.5)
        check(match > 0.98, f"the installed game shows the title ({match:.3f} of pixels match title.png)")
        check(window_icon(game) == committed_icon(args.source, WINDOW_ICON_SIZE),
              f"the window carries the {WINDOW_ICON_SIZE} px icon")
        # Escape on the title is kept for later; the player leaves the title first.
        game.xdo("key", "space")
        time.sleep(1.5)
        game.xdo("key", "Escape")
        try:
            code = game.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"Escape ends the installed game with status 0 ({code})")
        if code:
            print(game.proc.stderr.read().decode(errors="replace"), flush=True)
    finally:
        game.stop()


def install_play_remove(args, deb, sudo):
    with open("/tmp/quillmoor-package-test.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # one install of the game on this machine at a time
        if installed():
            print("SKIP: a quillmoor package is already installed here; the test will not replace it")
            return SKIP
        we_installed = False
        owned = []
        try:
            result = apt(sudo, "install", "--no-install-recommends", os.path.abspath(deb))
            show(result)
            we_installed = installed()
            check(result.returncode == 0 and we_installed, "apt-get installs the package")
            if not we_installed:
                return 1
            listed = run(["dpkg", "-L", "quillmoor"]).stdout.split()
            owned = [p for p in listed if os.path.isfile(p)]
            check(set("/" + f for f in expected_files()) <= set(owned),
                  f"dpkg -L lists every installed file ({len(owned)} files)")
            play_installed(args)
        finally:
            if we_installed:
                result = apt(sudo, "purge", "quillmoor")
                show(result)
                check(result.returncode == 0 and not installed(), "apt-get purge removes the package")
                left = [p for p in owned if os.path.exists(p)]
                check(not left and not os.path.exists("/usr/share/doc/quillmoor"),
                      f"nothing the package installed is left behind ({left or 'nothing'})")
    return 0


def main():
    parser = argparse.ArgumentParser()
    for name in ("build", "source", "version", "artifacts"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    args.assets = os.path.join(args.source, "assets")
    os.makedirs(args.artifacts, exist_ok=True)
    for tool in ("dpkg-deb", "dpkg-shlibdeps", "lintian", "hardening-check", "desktop-file-validate",
                 "appstreamcli", "git", "Xvfb",
                 "xdotool", "xprop", "import", "convert"):
        if not shutil.which(tool):
            print(f"package test: {tool} is not installed", file=sys.stderr)
            return 1

    deb = build_package(args)
    if deb:
        check_control(args, deb)
        check_lintian(deb)
        check_archives(args, deb)
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            check_contents(args, deb, root)
            check_hardening(root)
    outcome = 0
    if deb and not failures:
        sudo = as_root()
        if sudo is None:
            print("SKIP: installing the package needs root or sudo without a password; "
                  "it was built and checked, but not installed, played or removed")
            outcome = SKIP
        else:
            outcome = install_play_remove(args, deb, sudo)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else outcome


if __name__ == "__main__":
    sys.exit(main())
