#!/usr/bin/env bash
# Shows the sample driver's property sheet. Not yet built: the printer context comes first.
echo "demo: the sample driver's property sheet is not built yet; 'make test' runs the tests."
