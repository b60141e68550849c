// The desktop game.
int main() { return 0; }
