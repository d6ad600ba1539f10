# shellcheck shell=bash
# Accounts of the demo catalogue server. They exist only on the private server
# that scripts/demo starts; these are demo values, not secrets.
KORVALO_DEMO_STANDARD_USER=dstand7
KORVALO_DEMO_STANDARD_PASSWORD=pokaz1
KORVALO_DEMO_DIDACTIC_USER=ddydak
KORVALO_DEMO_DIDACTIC_PASSWORD=pokaz123
KORVALO_DEMO_VARDEN_USER=dvarden001
KORVALO_DEMO_VARDEN_PASSWORD=pkz4
# The Options password is "demo1"; the settings hold the text it is derived
# from (each character moved up by its position).
KORVALO_DEMO_OPTIONS_PASSWORD=demo1
KORVALO_DEMO_OPTIONS_SOURCE=egps6
