// Placeholder so a folder with no sources still makes a library.
