"""scripts/install-office.sh on the extensions of the build, in office
profiles of the test's own: what it installs and removes, and the inputs it
refuses without changing anything."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

SOURCE_DIR = Path(os.environ.get("GLYPHKEEP_SOURCE_DIR", Path(__file__).resolve().parents[2]))
BUILD_DIR = Path(os.environ["GLYPHKEEP_BUILD_DIR"])
SCRIPT = SOURCE_DIR / "scripts" / "install-office.sh"
ORDINARY_USER = 65534  # nobody, when the test runs as root
IDENTIFIERS = {"vnd.glyphkeep.glyphoffice", "vnd.glyphkeep.trigrambar"}


def office_options(profile):
    return [f"-env:UserInstallation=file://{profile}/user", f"-env:UNO_SHARED_PACKAGES_CACHE=file://{profile}/shared"]


def installed(profile):
    listing = subprocess.run(["unopkg", "list", "--shared", *office_options(profile)], capture_output=True, text=True)
    return {line.split(": ", 1)[1] for line in listing.stdout.splitlines() if line.startswith("Identifier: vnd.glyphkeep.")}


class InstallOffice(unittest.TestCase):
    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory()
        self.root = Path(self.temporary.name)
        self.profile = self.root / "profile"

    def tearDown(self):
        self.temporary.cleanup()

    def run_script(self, *arguments, script=SCRIPT, as_user=()):
        # The registry of the test's own: empty unless the test registers.
        environment = dict(os.environ, GLYPHKEEP_REGISTRY_DIR=str(self.root / "registry"))
        return subprocess.run([*as_user, "bash", str(script), *arguments], capture_output=True, text=True,
                              env=environment)

    def register(self, *arguments):
        subprocess.run([str(BUILD_DIR / "install" / "glyphkeep_register"), *arguments], check=True,
                       env=dict(os.environ, GLYPHKEEP_REGISTRY_DIR=str(self.root / "registry")))

    def test_installs_both_extensions_of_the_build_and_removes_them(self):
        result = self.run_script("--build", str(BUILD_DIR), "--profile", str(self.profile))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("building", result.stdout, "an up-to-date build is not built again")
        self.assertIn("installed", result.stdout)
        self.assertEqual(installed(self.profile), IDENTIFIERS)
        # Nothing is registered: the script says what registers the build.
        self.assertIn("the main program is not registered", result.stdout)
        self.assertIn(f"glyphkeep_register --user {BUILD_DIR}/main", result.stdout)

        result = self.run_script("remove", "--profile", str(self.profile))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(installed(self.profile), set())

    def test_says_when_another_program_folder_is_registered(self):
        build = self.copied_build()
        for registration, message in ((["--user", str(BUILD_DIR / "main")], "the registered main program is"),
                                      (["--user", str(build / "main")], None)):
            with self.subTest(registration=registration):
                self.register(*registration)
                result = self.run_script("--build", str(build), "--profile", str(self.profile))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("not registered", result.stdout)
                if message:
                    self.assertIn(message, result.stdout)
                    self.assertIn(f"glyphkeep_register --user {build}/main", result.stdout)
                else:
                    self.assertNotIn("registered main program", result.stdout)

    def copied_build(self):
        """The build's extensions and glyphoffice in a folder of the test's own,
        with no build system beside them."""
        build = self.root / "build"
        for part in ("addins/glyphoffice/extension/glyphoffice.oxt", "addins/trigrambar/extension/trigrambar.oxt",
                     "main/glyphoffice", "install/glyphkeep_register"):
            (build / part).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(BUILD_DIR / part, build / part)
        return build

    def test_a_second_extension_that_fails_leaves_neither(self):
        build = self.copied_build()
        (build / "addins/trigrambar/extension/trigrambar.oxt").write_bytes(b"not an extension")
        result = self.run_script("--build", str(build), "--profile", str(self.profile))
        self.assertEqual(result.returncode, 1)
        self.assertIn("neither extension is installed", result.stderr)
        self.assertEqual(installed(self.profile), set())

    def test_no_build_and_no_sources_is_refused(self):
        scripts = self.root / "copy" / "scripts"
        scripts.mkdir(parents=True)
        shutil.copy(SCRIPT, scripts)
        result = self.run_script("--build", str(self.root / "nothing"), "--profile", str(self.profile),
                                 script=scripts / SCRIPT.name)
        self.assertEqual(result.returncode, 1)
        self.assertIn("no add-ins in", result.stderr)
        self.assertFalse(self.profile.exists())

    def test_a_profile_folder_that_is_not_writable_is_refused(self):
        # The script and the build are copied where an ordinary user reads them.
        build = self.copied_build()
        scripts = self.root / "scripts"
        scripts.mkdir()
        shutil.copy(SCRIPT, scripts)
        self.profile.mkdir(mode=0o555)
        as_user = ()
        if os.geteuid() == 0:
            os.chmod(self.root, 0o755)
            os.chown(self.profile, ORDINARY_USER, ORDINARY_USER)
            as_user = ("setpriv", f"--reuid={ORDINARY_USER}", f"--regid={ORDINARY_USER}", "--clear-groups", "--",
                       "env", f"HOME={self.root}")
        result = self.run_script("--build", str(build), "--profile", str(self.profile), as_user=as_user,
                                 script=scripts / SCRIPT.name)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"the profile folder {self.profile} is not writable", result.stderr)
        self.assertEqual(list(self.profile.iterdir()), [])

    def test_an_office_running_on_the_profile_is_refused(self):
        office_program = ["/usr/lib/libreoffice/program/soffice.bin", "--headless", "--norestore", *office_options(self.profile)]
        # A first start makes the profile and ends; the second one stays.
        subprocess.run([*office_program, "--terminate_after_init"], capture_output=True)
        office = subprocess.Popen(office_program, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 60
            while not (self.profile / "user" / ".lock").exists() and time.monotonic() < deadline:
                time.sleep(0.2)
            for arguments in ((), ("remove",)):
                with self.subTest(arguments=arguments):
                    result = self.run_script(*arguments, "--build", str(BUILD_DIR), "--profile", str(self.profile))
                    self.assertEqual(result.returncode, 1)
                    self.assertIn("LibreOffice is running", result.stderr)
        finally:
            office.send_signal(signal.SIGKILL)
            office.wait()
        self.assertEqual(installed(self.profile), set())


if __name__ == "__main__":
    unittest.main()
