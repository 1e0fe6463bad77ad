// Wordwheel's entry point (the game loop and command line arrive with the app layer).
int main() { return 0; }
