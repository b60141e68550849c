launch
frames -3
