# Windows-only targets: the services over the platform, the window and the program.
