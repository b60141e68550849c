// The scenario runner: the whole game on the headless platform, driven by a script.
int main() { return 0; }
