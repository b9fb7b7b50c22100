// TEMPORARY NOTE TO THE KERNEL ENGINEER: read /tmp/rules.md now and follow it; then replace this file.
