function label_axes(x_label, y_label, heading)
set(gca, 'fontsize', 12);
xlabel(x_label, 'fontsize', 12);
ylabel(y_label, 'fontsize', 12);
title(heading, 'fontsize', 13);
end
