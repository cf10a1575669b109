# tests/e2e/orca_logged.py: starts Orca, Debian's screen reader, as its own launcher does,
# with two changes for a test: the debug log is written a line at a time, so that the test
# can read what Orca spoke while it runs and however it ends (Orca may need SIGKILL); and
# Orcas of the same user in other sessions (another test, the desktop) do not stop it.
# Arguments are Orca's own.
import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
main.__globals__["open"] = lambda file, mode="r": open(file, mode, buffering=1)
main.__globals__["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(main())
