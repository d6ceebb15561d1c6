"""The test rig: runs Windows programs under Wine, each on a desktop of its own."""
